/*
 * Converts the save record to and from a binary class stream. One table, kMembers, names each
 * member and the field behind it, and writing, type checking and reading all walk that table, so
 * they cannot disagree about the members. Reading is strict about types and lenient about content:
 * a wrongly declared member fails the whole load, while a missing member, a wrong array length or
 * an unknown weapon kind is repaired and noted in Loaded::repairs.
 */
#include "persistence/SaveData.h"

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace sf {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using M = SaveData::Member;
constexpr int L = SaveData::kLevels;
constexpr int K = SaveData::kWeaponKinds;

// Array entries also carry the length the game expects and the value that fills absent places. For
// weaponLevel that is -1, the value FromDocument also uses for ids that are no weapon kind; 0
// would be a valid kind. The order here is the order in which ToBytes passes the members to the
// writer.
const std::array<M, 31> kMembers = {{
    {"money", &SaveData::money},
    {"prestigePointsCurrent", &SaveData::prestigePointsCurrent},
    {"prestigePointsTotal", &SaveData::prestigePointsTotal},
    {"prestigePointsGain", &SaveData::prestigePointsGain},
    {"prestigeValueBoost", &SaveData::prestigeValueBoost},
    {"totalEarnings", &SaveData::totalEarnings},
    {"prestigeUpgrade1Level", &SaveData::prestigeUpgrade1Level},
    {"prestigeUpgrade2Level", &SaveData::prestigeUpgrade2Level},
    {"prestigeUpgrade3Level", &SaveData::prestigeUpgrade3Level},
    {"prestigeUpgrade4Level", &SaveData::prestigeUpgrade4Level},
    {"prestigeUpgrade5Level", &SaveData::prestigeUpgrade5Level},
    {"prestigeUpgrade6Level", &SaveData::prestigeUpgrade6Level},
    {"prestigeUpgrade7Level", &SaveData::prestigeUpgrade7Level},
    {"levelUpgrades1", &SaveData::levelUpgrades1, L, 0},
    {"levelUpgrades2", &SaveData::levelUpgrades2, L, 0},
    {"levelUpgrades3", &SaveData::levelUpgrades3, L, 0},
    {"weaponUpgrades1", &SaveData::weaponUpgrades1, K, 0},
    {"weaponUpgrades2", &SaveData::weaponUpgrades2, K, 0},
    {"weaponUpgrades3", &SaveData::weaponUpgrades3, K, 0},
    {"weaponLevel", &SaveData::weaponLevel, L, -1},
    {"weaponAssignments", &SaveData::weaponAssignments, SaveData::kWeaponSpots, 0},
    {"weaponBoughtCount", &SaveData::weaponBoughtCount},
    {"weaponCost", &SaveData::weaponCost},
    {"curDateTime", &SaveData::curDateTime},
    {"curIncome", &SaveData::curIncome},
    {"levelDroppedCounts", &SaveData::levelDroppedCounts, L, 0},
    {"levelIncomeCounts", &SaveData::levelIncomeCounts, L, 0},
    {"weaponDamages", &SaveData::weaponDamages, K, 0},
    {"musicStatus", &SaveData::musicStatus},
    {"effectsStatus", &SaveData::effectsStatus},
    {"adTime", &SaveData::adTime},
}};

/// The declared type a member must have in the stream.
nrbf::MemberType Expected(const M& m) {
  // The C++ type of the field decides the result, so the table needs no type column. A field of a
  // new type needs a line of its own below; without one, the member would be compared with a
  // default MemberType.
  nrbf::MemberType t;
  auto set = [&t](BinaryType b, PrimitiveType p) {
    t.binaryType = b;
    t.primitive = p;
  };
  std::visit(
      [&](auto field) {
        using F = std::remove_reference_t<decltype(std::declval<SaveData>().*field)>;
        if constexpr (std::is_same_v<F, double>) set(BinaryType::Primitive, PrimitiveType::Double);
        if constexpr (std::is_same_v<F, int32_t>) set(BinaryType::Primitive, PrimitiveType::Int32);
        if constexpr (std::is_same_v<F, bool>) set(BinaryType::Primitive, PrimitiveType::Boolean);
        if constexpr (std::is_same_v<F, std::string>) set(BinaryType::String, PrimitiveType::None);
        // For arrays, the primitive is the type of the elements.
        if constexpr (std::is_same_v<F, std::vector<int32_t>>) set(BinaryType::PrimitiveArray, PrimitiveType::Int32);
        if constexpr (std::is_same_v<F, std::vector<bool>>) set(BinaryType::PrimitiveArray, PrimitiveType::Boolean);
        if constexpr (std::is_same_v<F, std::vector<double>>) set(BinaryType::PrimitiveArray, PrimitiveType::Double);
      },
      m.field);
  return t;
}

// Used for the text of load errors: arrays show their element type followed by "[]", and class
// types show their class name.
std::string Describe(const nrbf::MemberType& t) {
  if (t.binaryType == BinaryType::Primitive) return std::string(nrbf::PrimitiveTypeName(t.primitive));
  if (t.binaryType == BinaryType::PrimitiveArray) return std::string(nrbf::PrimitiveTypeName(t.primitive)) + "[]";
  if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class) return t.className;
  return std::string(nrbf::BinaryTypeName(t.binaryType));
}

bool IsSaveDataName(std::string_view name) {
  constexpr std::string_view kName = SaveData::kClassName;
  if (name == kName) return true;
  // Accepts the class name behind a namespace: "Game." before the name passes, but "My" before it
  // does not, because the character in front must be a dot. The size test comes first so that
  // there is such a character.
  return name.size() > kName.size() && name.ends_with(kName) && name[name.size() - kName.size() - 1] == '.';
}

/// Copies an array member into `out`, repairing its length.
template <class T>
void TakeArray(const nrbf::Document& doc, const nrbf::Object* array, const M& m, std::vector<T>& out,
               std::vector<std::string>& repairs) {
  // Every place gets its fill value first, so a null or short array needs no padding step later.
  out.assign(size_t(m.length), T(m.fill));
  if (!array) {
    repairs.push_back(std::string(m.name) + " was missing or null: set to " + std::to_string(m.length) +
                      " neutral entries");
    return;
  }
  // The shorter length bounds the copy. With 3 saved entries where 5 are expected, the first 3 are
  // copied and 2 keep the fill value; with 7 saved, the last 2 are dropped.
  uint64_t n = array->length < uint64_t(m.length) ? array->length : uint64_t(m.length);
  for (uint64_t i = 0; i < n; ++i) {
    uint64_t bits = doc.ElementBits(*array, i);
    if constexpr (std::is_same_v<T, double>) {
      // The element arrives as raw bits; going through a Value reinterprets them as a double
      // instead of converting the integer.
      nrbf::Value v;
      v.bits = bits;
      out[i] = v.AsDouble();
    } else if constexpr (std::is_same_v<T, bool>) {
      out[i] = bits != 0;
    } else {
      // Narrowing to 32 unsigned bits before the signed cast brings negatives back: 0xFFFFFFFF
      // becomes -1.
      out[i] = int32_t(uint32_t(bits));
    }
  }
  if (array->length != uint64_t(m.length))
    repairs.push_back(std::string(m.name) + " had " + std::to_string(array->length) + " entries instead of " +
                      std::to_string(m.length) + ": kept the first " + std::to_string(n) +
                      (n < uint64_t(m.length) ? ", padded the rest" : ""));
}

}  // namespace

std::span<const SaveData::Member> SaveData::Members() { return kMembers; }

nrbf::Result<std::vector<uint8_t>> SaveData::ToBytes(std::string_view libraryName) const {
  // Strings and arrays are entered as views and pointers into this object, not as copies, so the
  // values are good only while the record exists and stays unchanged. They are used up before this
  // function returns.
  std::array<nrbf::MemberValue, kMembers.size()> values;
  for (size_t i = 0; i < kMembers.size(); ++i) {
    values[i].name = kMembers[i].name;
    std::visit(
        [&](auto field) {
          const auto& v = this->*field;
          using F = std::remove_cvref_t<decltype(v)>;
          if constexpr (std::is_same_v<F, std::string>)
            values[i].value = std::string_view(v);
          else if constexpr (std::is_arithmetic_v<F>)
            values[i].value = v;
          else
            values[i].value = &v;
        },
        kMembers[i].field);
  }
  return nrbf::WriteClassStream(libraryName, kClassName, values);
}

nrbf::Result<SaveData::Loaded> SaveData::FromBytes(std::span<const uint8_t> bytes) {
  auto doc = nrbf::Reader::Parse(bytes);
  // A stream that cannot be parsed fails with the reader's own error; nothing is repaired at that
  // level.
  if (!doc) return nrbf::Result<Loaded>::Fail(doc.error);
  return FromDocument(*doc.value);
}

nrbf::Result<SaveData::Loaded> SaveData::FromDocument(const nrbf::Document& doc) {
  using R = nrbf::Result<Loaded>;
  const nrbf::Object* root = doc.Root();
  // The error carries the position in the stream, or 0 when there is no root object at all.
  if (!root || root->kind != nrbf::ObjectKind::Class)
    return R::Fail({"the root object is not a class object", root ? root->streamOffset : 0});
  const nrbf::ClassInfo& info = doc.ClassOf(*root);
  if (!IsSaveDataName(info.name))
    return R::Fail({"the root object is a " + info.name + ", not a SaveData", root->streamOffset});
  Loaded out;
  for (const M& m : kMembers) {
    int index = info.Find(m.name);
    // The field keeps the value SaveData gives it by default, and the load goes on.
    if (index < 0) {
      out.repairs.push_back("member " + std::string(m.name) + " is missing: it keeps its default");
      continue;
    }
    // The declared type is compared before the value is touched, since the As... calls below take
    // the value's bits on trust. A class without type information is refused as untyped.
    const nrbf::MemberType want = Expected(m);
    const nrbf::MemberType& got = info.memberTypes[size_t(index)];
    const nrbf::Value& v = root->values[size_t(index)];
    if (!info.hasTypes || got.binaryType != want.binaryType || got.primitive != want.primitive)
      return R::Fail({"member " + std::string(m.name) + " is declared " + (info.hasTypes ? Describe(got) : "untyped") +
                          ", not " + Describe(want),
                      v.streamOffset});
    // The reader has checked that a reference names an object of the declared kind.
    const nrbf::Object* target = doc.Target(v);
    // Only the branch for the field's own type is compiled in. Numbers and flags come from the
    // value itself, strings and arrays from the object it refers to, which is null for a null
    // reference.
    std::visit(
        [&](auto field) {
          auto& dst = out.data.*field;
          using F = std::remove_reference_t<decltype(dst)>;
          if constexpr (std::is_same_v<F, double>) dst = v.AsDouble();
          if constexpr (std::is_same_v<F, int32_t>) dst = v.AsInt32();
          if constexpr (std::is_same_v<F, bool>) dst = v.AsBool();
          if constexpr (std::is_same_v<F, std::string>) {
            if (target) {
              dst = target->text;
            } else {
              dst.clear();
              // The name can be written out because curDateTime is the only string in kMembers.
              out.repairs.push_back("curDateTime was null: read as empty text");
            }
          }
          if constexpr (std::is_same_v<F, std::vector<int32_t>> || std::is_same_v<F, std::vector<bool>> ||
                        std::is_same_v<F, std::vector<double>>)
            TakeArray(doc, target, m, dst, out.repairs);
        },
        m.field);
  }
  // Runs after all members are read, when the array has its final contents. Valid ids are -1 to
  // kWeaponKinds - 1, so an id equal to kWeaponKinds is already replaced. Only the bad entry
  // changes; the other levels keep their weapons.
  for (size_t level = 0; level < out.data.weaponLevel.size(); ++level) {
    int32_t& id = out.data.weaponLevel[level];
    if (id < -1 || id >= kWeaponKinds) {
      out.repairs.push_back("weaponLevel[" + std::to_string(level) + "] was " + std::to_string(id) +
                            ", not a weapon kind: set to -1");
      id = -1;
    }
  }
  return R::Ok(std::move(out));
}

}  // namespace sf
