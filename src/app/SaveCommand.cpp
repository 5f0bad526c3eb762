/*
 * Carries out the save-file commands: RunSaveTool chooses one by its first argument and passes its
 * exit status back. Dump and Check both begin with ReadSave, Pack goes from JSON to a save file,
 * and Export and Import move a save between a game folder and a text file through SaveTransfer.
 * Errors and repair notes go to stderr, results to stdout. The status is 0 when done, 1 for a
 * failure or a declined import, 2 for a wrong command line and 3 for a save that needs repairs.
 */
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/Commands.h"
#include "persistence/SaveDataJson.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveRepair.h"
#include "persistence/SaveTransfer.h"
#include "platform/base/FolderLock.h"

namespace sf {

namespace {

// Returns the status as well as printing, so a caller can end with "return Usage()". The 2 keeps a
// mistyped command apart from a command that ran and failed, which gives 1.
int Usage() {
  std::fputs(
      "usage: shrinkfall save dump FILE        print the save as JSON\n"
      "       shrinkfall save check FILE       exit 0 if FILE is a valid save, 3 if the game\n"
      "                                        loads it only with repairs (listed)\n"
      "       shrinkfall save pack JSON FILE   write a save from JSON of the dump's form\n"
      "       shrinkfall save export FILE [--save-dir DIR]\n"
      "                                        write the game's save to FILE as text\n"
      "       shrinkfall save import FILE [--save-dir DIR] [--yes]\n"
      "                                        replace the game's save with the text in FILE\n"
      "                                        (asks first unless --yes; the save it replaces\n"
      "                                        is kept as data.save.before-import)\n",
      stderr);
  return 2;
}

// Writes to stderr so that the JSON which Dump prints on stdout can be piped on unmixed. Check
// words its own notes the same way, so both kinds read as one list.
void PrintRepairs(const std::string& file, const SaveData::Loaded& loaded) {
  for (const auto& r : loaded.repairs) std::fprintf(stderr, "%s: repaired on load: %s\n", file.c_str(), r.c_str());
}

/// The save in `file`, or none having said why: the file could not be read (and why),
/// or what in it is not a valid save.
std::optional<SaveData::Loaded> ReadSave(const std::string& file) {
  auto read = Storage::ReadPath(file, SaveFile::kMaxBytes);
  if (!read.status) {
    std::fprintf(stderr, "%s\n", read.status.error.c_str());
    return std::nullopt;
  }
  auto loaded = SaveData::FromBytes(read.bytes);
  if (!loaded) {
    std::fprintf(stderr, "%s: not a valid save: %s\n", file.c_str(), loaded.error.Message().c_str());
    return std::nullopt;
  }
  PrintRepairs(file, *loaded.value);
  // The repairs are printed before this move, because the moved-from object may no longer hold
  // them.
  return std::move(*loaded.value);
}

int Dump(const std::string& file) {
  auto loaded = ReadSave(file);
  if (!loaded) return 1;
  std::printf("%s\n", SaveDataJson::Dump(loaded->data).c_str());
  return 0;
}

/// Exit status of a save that the game loads, but only once repaired.
constexpr int kRepairedStatus = 3;

// Counts two sets of repairs: those made while the bytes were decoded, already printed by
// ReadSave, and those SaveRepair makes to the decoded values. The file itself is only read.
int Check(const std::string& file) {
  auto loaded = ReadSave(file);
  if (!loaded) return 1;
  // The values the game would repair before applying the save. The notes name what is
  // wrong, not the value it gets, so the start money need not be known here.
  SaveData repaired = loaded->data;
  // Repair changes the object it is given and returns a note for each change, so it works on a
  // copy that is dropped afterwards.
  std::vector<std::string> notes = SaveRepair(0).Repair(repaired);
  for (const auto& n : notes) std::fprintf(stderr, "%s: repaired on load: %s\n", file.c_str(), n.c_str());
  // One repair while decoding and two notes here make 3, printed as "3 repairs" with exit status
  // 3; only a sum of 0 counts as valid.
  size_t repairs = loaded->repairs.size() + notes.size();
  if (repairs == 0) {
    std::printf("%s: a valid save\n", file.c_str());
    return 0;
  }
  std::printf("%s: not valid as stored: the game loads it with %zu repair%s\n", file.c_str(), repairs,
              repairs == 1 ? "" : "s");
  return kRepairedStatus;
}

int Pack(const std::string& jsonFile, const std::string& file) {
  // The JSON has a limit of its own, 16 MiB (16 x 1,048,576 = 16,777,216 bytes), instead of the
  // save file's kMaxBytes.
  auto read = Storage::ReadPath(jsonFile, 16u << 20);
  if (!read.status) {
    std::fprintf(stderr, "%s\n", read.status.error.c_str());
    return 1;
  }
  std::string text(read.bytes.begin(), read.bytes.end());
  auto parsed = SaveDataJson::Parse(text);
  // A missing data value is the sign of a failed parse. Returning here, before the write, leaves
  // an existing target as it was.
  if (!parsed.data) {
    std::fprintf(stderr, "%s: %s\n", jsonFile.c_str(), parsed.error.c_str());
    return 1;
  }
  // The same durable path as the game's saves: a kill or a full disk never leaves the
  // target empty, and the file it replaces stays as FILE.bak.
  auto written = SaveFile::WriteFile(file, *parsed.data);
  if (!written) {
    std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), written.error.c_str());
    return 1;
  }
  return 0;
}

/// The options after FILE of export and import: --save-dir DIR and, for import, --yes.
struct TransferOptions {
  std::string saveDir;
  bool yes = false;
  // Turns false at the first argument that does not fit and is never set back, so one bad option
  // is enough for RunSaveTool to print the usage.
  bool ok = true;
};

TransferOptions ReadTransferOptions(const std::vector<std::string>& args, size_t from, bool allowYes) {
  TransferOptions o;
  for (size_t i = from; i < args.size(); ++i) {
    // The bounds test comes before ++i steps onto the folder name. A trailing --save-dir with
    // nothing after it therefore fails this branch, drops to the last one and clears ok.
    if (args[i] == "--save-dir" && i + 1 < args.size()) o.saveDir = args[++i];
    else if (args[i] == "--yes" && allowYes) o.yes = true;
    else o.ok = false;
  }
  return o;
}

int Export(const std::string& file, const TransferOptions& o) {
  Storage storage(o.saveDir);
  auto exported = SaveTransfer(storage).Export(false);
  // Failure shows as an empty text, with the reason in error; there is no separate status to test.
  if (exported.text.empty()) {
    std::fprintf(stderr, "nothing exported: %s\n", exported.error.c_str());
    return 1;
  }
  std::filesystem::path target(file);
  // WriteDurable takes a name inside a Storage folder, so the path is split: "out/a.txt" becomes
  // folder "out" and name "a.txt". A bare "a.txt" has no parent path and uses the current folder.
  Storage folder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
  const std::string& t = exported.text;
  auto status = folder.WriteDurable(target.filename().string(), {reinterpret_cast<const uint8_t*>(t.data()), t.size()});
  if (!status) {
    std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), status.error.c_str());
    return 1;
  }
  std::printf("%s: the save of %s\n", file.c_str(), storage.Folder().c_str());
  return 0;
}

// Checks everything that can refuse the import before touching the game's folder contents: read,
// decode, lock, then the question. Each of those exits leaves the present save in place and
// returns 1.
int Import(const std::string& file, const TransferOptions& o) {
  auto read = Storage::ReadPath(file, SaveText::kMaxTextBytes);
  if (!read.status) {
    std::fprintf(stderr, "%s\n", read.status.error.c_str());
    return 1;
  }
  auto decoded = SaveText::Decode(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  if (!decoded) {
    std::fprintf(stderr, "%s: refused, nothing changed: %s\n", file.c_str(), decoded.error.c_str());
    return 1;
  }
  PrintRepairs(file, *decoded.save);
  Storage storage(o.saveDir);
  std::printf("%s holds:\n%s\n", file.c_str(), DescribeSave(decoded.save->data).c_str());
  // A game playing from this folder would overwrite the import within a second.
  std::string error;
  // Taken before the question and held in a local until the function returns, so the wait for an
  // answer and the replacement both fall under the same lock.
  auto lock = FolderLock::Acquire(storage.Folder(), error);
  if (!lock) {
    std::fprintf(stderr, "nothing changed: %s\n", error.c_str());
    return 1;
  }
  if (!o.yes) {
    std::printf("Replace the game in %s with it? [y/N] ", storage.Folder().c_str());
    // The prompt ends without a newline, so a line-buffered stdout could hold it back while fgets
    // already waits.
    std::fflush(stdout);
    char answer[16] = {};
    // Only the first character counts, so "y" and "Yes" both agree. An empty line, end of input or
    // a read error leaves the save alone, which makes "no" the default for a script that forgot
    // --yes.
    if (!std::fgets(answer, sizeof answer, stdin) || (answer[0] != 'y' && answer[0] != 'Y')) {
      std::printf("\nnothing changed\n");
      return 1;
    }
  }
  // Stays false unless Import sets it, and decides whether the closing message names a kept copy.
  bool kept = false;
  if (!SaveTransfer(storage).Import(decoded, error, &kept)) {
    std::fprintf(stderr, "nothing changed: %s\n", error.c_str());
    return 1;
  }
  if (kept)
    std::printf("imported; the save it replaced is kept as %s\n",
                storage.PathOf(SaveTransfer::kBeforeImportName).c_str());
  else
    std::printf("imported into %s\n", storage.Folder().c_str());
  return 0;
}

}  // namespace

// Expects the arguments after "save", so args[0] is the command. Dump, check and pack need an
// exact count, and a surplus argument falls through to the usage.
int RunSaveTool(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  if (args.size() >= 2 && (args[0] == "export" || args[0] == "import")) {
    bool isImport = args[0] == "import";
    // Options start at index 2, after the command and FILE. As allowYes is true for import alone,
    // "export a.txt --yes" ends in the usage text with status 2.
    TransferOptions o = ReadTransferOptions(args, 2, isImport);
    if (!o.ok) return Usage();
    return isImport ? Import(args[1], o) : Export(args[1], o);
  }
  return Usage();
}

}  // namespace sf
