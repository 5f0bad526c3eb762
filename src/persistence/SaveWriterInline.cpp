#include "persistence/SaveWriter.h"

// The browser build's writer: no thread, each stream written as it is handed over.
// The page's files are in memory, so the write takes no time a frame would notice;
// copying them to the browser's storage happens outside the game (see
// platform/web/README.md).
#ifdef __EMSCRIPTEN__

namespace sf {

SaveWriter::SaveWriter(WriteFn write) : SaveWriter(std::vector<WriteFn>{std::move(write)}) {}

SaveWriter::SaveWriter(std::vector<WriteFn> writes) : writes_(std::move(writes)), outcomes_(writes_.size()) {}

SaveWriter::~SaveWriter() = default;

void SaveWriter::Submit(size_t stream, std::vector<uint8_t> bytes) {
  if (stream < writes_.size()) outcomes_[stream].Record(writes_[stream](bytes));
}

void SaveWriter::WaitIdle() {}

SaveWriter::Outcome SaveWriter::Status(size_t stream) const {
  return stream < outcomes_.size() ? outcomes_[stream] : Outcome{};
}

void SaveWriter::Run() {}

bool SaveWriter::AnyPending() const { return false; }

}  // namespace sf

#endif  // __EMSCRIPTEN__
