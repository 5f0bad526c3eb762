/*
 * Reads and writes the player's preferences as a small JSON file. Reading always yields usable
 * preferences, and a file that cannot be used is moved aside and described in the caller's note.
 */
#include "persistence/Preferences.h"

#include <nlohmann/json.hpp>

namespace sf {

Preferences Preferences::Load(Storage& storage, std::string* note) {
  Preferences p;
  if (!storage.Exists(kFileName)) return p;
  auto read = storage.Read(kFileName, kMaxBytes);
  std::string why;
  if (read.status) {
    // Parsing without exceptions: broken text gives a discarded value, which is not an object and
    // so falls through to the reason below.
    auto json = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (json.is_object()) {
      // Unknown keys are kept for nobody; an unknown notation is the default.
      if (auto it = json.find("notation"); it != json.end() && it->is_string())
        NotationFromName(it->get<std::string>(), p.notation);
      return p;
    }
    why = "not a JSON object";
  } else {
    why = read.status.error;
  }
  std::string aside;
  auto moved = storage.MoveAside(kFileName, "unreadable", aside);
  // The new name is mentioned only if the move worked; either way the defaults are returned.
  if (note) *note = std::string(kFileName) + " cannot be read (" + why + ")" + (moved ? "; kept as " + aside : "");
  return p;
}

Storage::Status Preferences::Save(Storage& storage) const {
  nlohmann::json json = {{"notation", std::string(NotationName(notation))}};
  std::string text = json.dump(1) + "\n";
  return storage.WriteDurable(kFileName, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace sf
