/*
 * Finds the folder of data files and paints the game's icon from it. The data folder is looked for
 * relative to the running program first and falls back to the path fixed at build time. The icon
 * goes from JSON through a Picture to pixels, and failures come back as an empty image with a
 * message instead of an exception.
 */
#include "app/GameFolders.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/render/Picture.h"
#include "platform/render/PictureRaster.h"
#include "platform/scene/FieldReader.h"

namespace sf {

std::filesystem::path DefaultDataFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // With the error_code overloads a failed lookup throws nothing and ends in the fallback below.
  // The folder counts as installed only if it holds scene.json.
  if (!ec) {
    fs::path installed = exe.parent_path() / SHRINKFALL_INSTALLED_DATA;
    if (fs::is_regular_file(installed / "scene.json", ec)) return installed.lexically_normal();
  }
  return SHRINKFALL_DATA_DIR;
}

PixelImage GameIcon(const std::filesystem::path& dataDir, int size, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return PixelImage{};
  };
  if (size < 8 || size > 1024) return fail("an icon is 8 to 1024 pixels wide");
  std::filesystem::path file = dataDir / "icon.json";
  std::ifstream in(file);
  if (!in) return fail(file.string() + ": cannot open the icon");
  try {
    nlohmann::json doc = nlohmann::json::parse(in);
    FieldReader f(doc, file.string(), nullptr, nullptr);
    Picture picture = ReadPicture(f, "picture");
    // At size 64 the picture is painted at 62 by 62, and the frame brings it back to 64.
    f.Finish();
    // The painter frames the picture with one clear pixel on each side.
    return RasterizePicture(picture, size - 2, size - 2);
  } catch (const nlohmann::json::exception& e) {
    // A JSON error gets the file's name put in front, while a LoadError's text is passed on as it
    // is.
    return fail(file.string() + ": " + e.what());
  } catch (const LoadError& e) {
    return fail(e.what());
  }
}

}  // namespace sf
