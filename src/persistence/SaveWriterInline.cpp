#include "persistence/SaveWriter.h"

// The browser build's writer: no thread, each stream written as it is handed over.
// The page's files are in memory, so the write takes no time a frame would notice;
// copying them to the browser's storage happens outside the game (see
// platform/web/README.md).
#ifdef __EMSCRIPTEN__

namespace sf {

SaveWriter::SaveWriter(WriteFn write) : write_(std::move(write)) {}

SaveWriter::~SaveWriter() = default;

void SaveWriter::Submit(std::vector<uint8_t> bytes) {
  outcome_.Record(write_(bytes));
}

void SaveWriter::WaitIdle() {}

SaveWriter::Outcome SaveWriter::Status() const { return outcome_; }

void SaveWriter::Run() {}

}  // namespace sf

#endif  // __EMSCRIPTEN__
