#include <cstdio>
#include <optional>

#include "app/Commands.h"
#include "persistence/SaveDataJson.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveRepair.h"

namespace sf {

namespace {

int Usage() {
  std::fputs(
      "usage: shrinkfall save dump FILE        print the save as JSON\n"
      "       shrinkfall save check FILE       exit 0 if FILE is a valid save, 3 if the game\n"
      "                                        loads it only with repairs (listed)\n"
      "       shrinkfall save pack JSON FILE   write a save from JSON of the dump's form\n",
      stderr);
  return 2;
}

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

int Check(const std::string& file) {
  auto loaded = ReadSave(file);
  if (!loaded) return 1;
  // The values the game would repair before applying the save. The notes name what is
  // wrong, not the value it gets, so the start money need not be known here.
  SaveData repaired = loaded->data;
  std::vector<std::string> notes = SaveRepair(0).Repair(repaired);
  for (const auto& n : notes) std::fprintf(stderr, "%s: repaired on load: %s\n", file.c_str(), n.c_str());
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
  auto read = Storage::ReadPath(jsonFile, 16u << 20);
  if (!read.status) {
    std::fprintf(stderr, "%s\n", read.status.error.c_str());
    return 1;
  }
  std::string text(read.bytes.begin(), read.bytes.end());
  auto parsed = SaveDataJson::Parse(text);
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

}  // namespace

int RunSaveTool(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
  return Usage();
}

}  // namespace sf
