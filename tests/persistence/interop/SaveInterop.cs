// A peer for the save file tests: BinaryFormatter writes saves for our reader and
// reads the saves our writer makes. Every mode prints the record's 31 members in the
// canonical form of tests/persistence/SaveDataSamples.h (doubles as bit patterns, texts
// as UTF-8 hex), so the two sides compare bit for bit.
//
//   SaveInterop write OUT SEED        a SaveData with values drawn from SEED
//   SaveInterop write-extra OUT SEED  Extra.SaveData: members in reverse order plus
//                                     extra members of many record kinds
//   SaveInterop read IN               deserializes IN (any library name) and prints it
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveData {
  public double money;
  public double prestigePointsCurrent;
  public double prestigePointsTotal;
  public double prestigePointsGain;
  public double prestigeValueBoost;
  public double totalEarnings;
  public int prestigeUpgrade1Level;
  public int prestigeUpgrade2Level;
  public int prestigeUpgrade3Level;
  public int prestigeUpgrade4Level;
  public int prestigeUpgrade5Level;
  public int prestigeUpgrade6Level;
  public int prestigeUpgrade7Level;
  public int[] levelUpgrades1;
  public int[] levelUpgrades2;
  public int[] levelUpgrades3;
  public int[] weaponUpgrades1;
  public int[] weaponUpgrades2;
  public int[] weaponUpgrades3;
  public int[] weaponLevel;
  public bool[] weaponAssignments;
  public int weaponBoughtCount;
  public double weaponCost;
  public string curDateTime;
  public double curIncome;
  public int[] levelDroppedCounts;
  public double[] levelIncomeCounts;
  public double[] weaponDamages;
  public bool musicStatus;
  public bool effectsStatus;
  public double adTime;
}

namespace Extra {
  [Serializable]
  public class Nested {
    public int a = 7;
    public string s = "nested";
    public Nested next;
  }

  [Serializable]
  public class SaveData {
    // Unknown members first, of every kind BinaryFormatter writes.
    public object boxed = 42;
    public object boxedDouble = 2.5;
    public string[] names = { "a", null, null, null, "b", "a" };
    public object[] things = new object[300];
    public int[][] jagged = { new int[] { 1, 2 }, null, new int[0] };
    public int[,] grid = { { 1, 2 }, { 3, 4 } };
    public List<int> list = new List<int> { 5, 6, 7 };
    public DateTime when = new DateTime(2026, 12, 23, 6, 28, 57, DateTimeKind.Utc);
    public decimal price = 12.345m;
    public char letter = '\u00e9';
    public char[] letters = { 'a', '\u20ac', 'z' };
    public TimeSpan span = TimeSpan.FromSeconds(1.5);
    public Nested nested = new Nested { next = new Nested() };
    public object other;  // a second instance: written as ClassWithId
    public string shared;
    public object nothing = null;
    // The record's own members, in reverse order.
    public double adTime;
    public bool effectsStatus;
    public bool musicStatus;
    public double[] weaponDamages;
    public double[] levelIncomeCounts;
    public int[] levelDroppedCounts;
    public double curIncome;
    public string curDateTime;
    public double weaponCost;
    public int weaponBoughtCount;
    public bool[] weaponAssignments;
    public int[] weaponLevel;
    public int[] weaponUpgrades3;
    public int[] weaponUpgrades2;
    public int[] weaponUpgrades1;
    public int[] levelUpgrades3;
    public int[] levelUpgrades2;
    public int[] levelUpgrades1;
    public int prestigeUpgrade7Level;
    public int prestigeUpgrade6Level;
    public int prestigeUpgrade5Level;
    public int prestigeUpgrade4Level;
    public int prestigeUpgrade3Level;
    public int prestigeUpgrade2Level;
    public int prestigeUpgrade1Level;
    public double totalEarnings;
    public double prestigeValueBoost;
    public double prestigePointsGain;
    public double prestigePointsTotal;
    public double prestigePointsCurrent;
    public double money;
  }
}

/// Binds a SaveData of any library (ours is named differently) to this program's class.
sealed class AnyLibraryBinder : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    if (typeName == "SaveData" || typeName.EndsWith(".SaveData")) return typeof(SaveData);
    return null;
  }
}

static class Program {
  static readonly string[] Members = {
    "money", "prestigePointsCurrent", "prestigePointsTotal", "prestigePointsGain", "prestigeValueBoost",
    "totalEarnings", "prestigeUpgrade1Level", "prestigeUpgrade2Level", "prestigeUpgrade3Level",
    "prestigeUpgrade4Level", "prestigeUpgrade5Level", "prestigeUpgrade6Level", "prestigeUpgrade7Level",
    "levelUpgrades1", "levelUpgrades2", "levelUpgrades3", "weaponUpgrades1", "weaponUpgrades2",
    "weaponUpgrades3", "weaponLevel", "weaponAssignments", "weaponBoughtCount", "weaponCost", "curDateTime",
    "curIncome", "levelDroppedCounts", "levelIncomeCounts", "weaponDamages", "musicStatus", "effectsStatus",
    "adTime",
  };

  static readonly long[] SpecialBits = {
    0x0000000000000000, unchecked((long)0x8000000000000000), 0x7ff0000000000000, unchecked((long)0xfff0000000000000),
    0x7ff8000000000000, 0x7ff4000000000001, 0x0000000000000001, 0x000fffffffffffff, 0x7fefffffffffffff,
    0x3fb999999999999a,
  };

  static readonly string[] Dates = {
    "12/23/2026 06:28:57", "23.12.2026 06:28:57", "2026-12-23T06:28:57", "12/23/2026 6:28:57 AM",
    "2026\u5e7412\u670823\u65e5 06:28:57", "", "23/12/2026 18:28:57 \u00e9t\u00e9",
  };

  static double NextDouble(Random r, int i) {
    int pick = r.Next(4);
    if (pick == 0) return BitConverter.Int64BitsToDouble(SpecialBits[(i + r.Next(100)) % SpecialBits.Length]);
    if (pick == 1) {
      byte[] b = new byte[8];
      r.NextBytes(b);
      return BitConverter.ToDouble(b, 0);
    }
    return (r.NextDouble() - 0.25) * Math.Pow(10, r.Next(-5, 20));
  }

  static int NextInt(Random r) { return r.Next(4) == 0 ? r.Next(-3, 30) : r.Next(int.MinValue, int.MaxValue); }

  /// Fills the 31 members of any class that has them, by name.
  static void Fill(object o, int seed) {
    var r = new Random(seed);
    Type t = o.GetType();
    int i = 0;
    foreach (string name in Members) {
      FieldInfo f = t.GetField(name);
      Type ft = f.FieldType;
      if (ft == typeof(double)) f.SetValue(o, NextDouble(r, i));
      else if (ft == typeof(int)) f.SetValue(o, NextInt(r));
      else if (ft == typeof(bool)) f.SetValue(o, r.Next(2) == 1);
      else if (ft == typeof(string)) f.SetValue(o, Dates[seed % Dates.Length]);
      else if (ft == typeof(bool[])) {
        var a = new bool[66];
        for (int k = 0; k < a.Length; ++k) a[k] = r.Next(2) == 1;
        f.SetValue(o, a);
      } else if (ft == typeof(double[])) {
        var a = new double[18];
        for (int k = 0; k < a.Length; ++k) a[k] = NextDouble(r, k);
        f.SetValue(o, a);
      } else {
        var a = new int[18];
        for (int k = 0; k < a.Length; ++k) a[k] = name == "weaponLevel" ? r.Next(-1, 18) : NextInt(r);
        f.SetValue(o, a);
      }
      ++i;
    }
  }

  static string Canonical(object o) {
    var sb = new StringBuilder();
    Type t = o.GetType();
    foreach (string name in Members) {
      object v = t.GetField(name).GetValue(o);
      sb.Append(name).Append('=');
      if (v is double) sb.Append(Bits((double)v));
      else if (v is int) sb.Append(((int)v).ToString());
      else if (v is bool) sb.Append((bool)v ? "1" : "0");
      else if (v is string || v == null) {
        foreach (byte b in Encoding.UTF8.GetBytes((string)v ?? "")) sb.Append(b.ToString("x2"));
      } else if (v is int[]) sb.Append(string.Join(",", Array.ConvertAll((int[])v, x => x.ToString())));
      else if (v is bool[]) sb.Append(string.Join(",", Array.ConvertAll((bool[])v, x => x ? "1" : "0")));
      else if (v is double[]) sb.Append(string.Join(",", Array.ConvertAll((double[])v, Bits)));
      sb.Append('\n');
    }
    return sb.ToString();
  }

  static string Bits(double d) { return BitConverter.DoubleToInt64Bits(d).ToString("x16"); }

  static void Write(string path, object graph) {
    using (var s = File.Create(path)) new BinaryFormatter().Serialize(s, graph);
  }

  static int Main(string[] args) {
    try {
      if (args.Length == 3 && args[0] == "write") {
        var d = new SaveData();
        Fill(d, int.Parse(args[2]));
        Write(args[1], d);
        Console.Write(Canonical(d));
        return 0;
      }
      if (args.Length == 3 && args[0] == "write-extra") {
        var d = new Extra.SaveData();
        Fill(d, int.Parse(args[2]));
        var second = new Extra.SaveData();
        Fill(second, int.Parse(args[2]) + 1);
        d.other = second;
        d.shared = d.curDateTime;  // the same string object: written once, then referenced
        Write(args[1], d);
        Console.Write(Canonical(d));
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        object o;
        using (var s = File.OpenRead(args[1])) {
          var f = new BinaryFormatter();
          f.Binder = new AnyLibraryBinder();
          o = f.Deserialize(s);
        }
        if (!(o is SaveData)) {
          Console.Error.WriteLine("not a SaveData: " + (o == null ? "null" : o.GetType().FullName));
          return 3;
        }
        Console.Write(Canonical(o));
        return 0;
      }
      Console.Error.WriteLine("usage: SaveInterop write OUT SEED | write-extra OUT SEED | read IN");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
