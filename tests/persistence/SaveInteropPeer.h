/*
 * Gives the tests file helpers and a way to run a C# program on save files. Constructing a
 * MonoPeer compiles that program; a test checks Ready() first, places its files in Dir() and
 * passes their paths to Run(). The folder goes when the peer is destroyed, so its files must be
 * used before then.
 */
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sf::test {

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Inside single quotes the shell interprets nothing; a quote itself has to close, be escaped and
// reopen, so it's becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// The C# peer (tests/persistence/interop/SaveInterop.cs), compiled with Debian's mcs
/// into a fresh temporary folder and run with mono.
class MonoPeer {
 public:
  struct Output {
    int status = -1;
    std::string out, err;
  };

  // Either failure leaves `ready_` false with the reason in `problem_`, as a constructor has no
  // result to return.
  MonoPeer() {
    char tmpl[] = "/tmp/shrinkfall-interop-XXXXXX";
    if (!mkdtemp(tmpl)) {
      problem_ = "cannot make a temporary folder";
      return;
    }
    dir_ = tmpl;
    std::string source = std::string(SHRINKFALL_TEST_DIR) + "/persistence/interop/SaveInterop.cs";
    exe_ = dir_ / "SaveInterop.exe";
    std::string cmd = "mcs -nologo -out:" + Quote(exe_.string()) + " " + Quote(source) + " > " +
                      Quote((dir_ / "mcs.log").string()) + " 2>&1";
    if (std::system(cmd.c_str()) != 0) {
      problem_ = "mcs (Debian package mono-mcs, see scripts/install-deps) could not compile " + source + ": " +
                 Slurp(dir_ / "mcs.log");
      return;
    }
    ready_ = true;
  }
  ~MonoPeer() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }
  const std::filesystem::path& Dir() const { return dir_; }

  Output Run(const std::vector<std::string>& args) const {
    std::string cmd = "mono " + Quote(exe_.string());
    for (const auto& a : args) cmd += " " + Quote(a);
    // popen carries only standard output, so error text goes to a file that each run overwrites.
    auto errFile = dir_ / "stderr.txt";
    cmd += " 2> " + Quote(errFile.string());
    Output o;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
    int st = pclose(p);
    // A peer ended by a signal gives -1, as does a failed popen, so a check for 0 rejects both.
    o.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    o.err = Slurp(errFile);
    return o;
  }

 private:
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_, exe_;
  bool ready_ = false;
  std::string problem_;
};

}  // namespace sf::test
