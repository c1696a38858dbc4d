/*
 * Replays a log of file operations on a model of a disk that keeps flushed bytes and names apart
 * from unflushed ones, and builds from it the directory contents a power cut could leave after
 * each operation. PowerCutStates walks the log and collects the distinct contents. CheckPowerCuts
 * lays each of them into the real directory in a forked child, runs the case's recovery and check
 * there, and reads the verdict through a pipe. Files are known by inode number, so that bytes and
 * names can reach the disk independently. All states use the same directory, so the children must
 * run one after another.
 */
#include "tests/harness/power_cut.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

using platform::Operation;
using platform::OperationKind;

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }
// "/d/C/X.DAT" gives "/d/C", with no closing slash; a directory spelled with one would match no
// operation in PowerCutStates.
std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// A file's bytes changed since its last flush: a write or a cut, in order.
struct DataChange {
  bool cut = false;
  long long offset = 0;  // a write's place, a cut's length
  std::string bytes;
};

// A cut only shortens: a cut to 10 leaves a 4-byte file as it is. A write beyond the end fills the
// gap with zero bytes: 2 bytes at offset 5 of a 3-byte file make 7 bytes, of which 3 and 4 are
// zero.
void Apply(std::string& contents, const DataChange& d) {
  if (d.cut) {
    if (static_cast<long long>(contents.size()) > d.offset) contents.resize(static_cast<size_t>(d.offset));
    return;
  }
  const size_t end = static_cast<size_t>(d.offset) + d.bytes.size();
  if (contents.size() < end) contents.resize(end, '\0');
  contents.replace(static_cast<size_t>(d.offset), d.bytes.size(), d.bytes);
}

// A file apart from its names. It stays in the disk's list after its last name is gone, because
// the name maps and the name changes refer to it by its index.
struct Inode {
  std::string durable;               // on the disk
  std::vector<DataChange> unflushed;
};

// A name change since the directory's last flush.
struct NameChange {
  enum Kind { kLink, kRename, kUnlink } kind = kLink;
  // Only a rename uses `to`; an unlink goes by the name alone and leaves the inode at -1.
  std::string name, to;
  int inode = -1;
};

// Operations look names up in current_names_, the view of the running program. durable_names_ is
// the directory as last flushed, and names_ holds, in log order, the changes made since then.
// After starts from the durable side and adds the chosen changes.
class Disk {
 public:
  // The starting files count as wholly flushed, both their bytes and their names.
  explicit Disk(const DirectoryImage& start) {
    for (const auto& [name, bytes] : start) {
      inodes_.push_back(Inode{bytes, {}});
      durable_names_[name] = current_names_[name] = static_cast<int>(inodes_.size()) - 1;
    }
  }

  void Do(const Operation& op) {
    const std::string name = BaseName(op.path);
    switch (op.kind) {
      case OperationKind::kCreate: {
        // A create makes a new empty inode even when the name is taken. The older file keeps its
        // bytes, and a power cut still shows it under that name until this change reaches the
        // disk.
        inodes_.push_back(Inode{});
        const int inode = static_cast<int>(inodes_.size()) - 1;
        current_names_[name] = inode;
        names_.push_back(NameChange{NameChange::kLink, name, {}, inode});
        break;
      }
      case OperationKind::kWrite:
      case OperationKind::kCut: {
        const auto it = current_names_.find(name);
        if (it == current_names_.end()) throw std::runtime_error("the log writes " + name + ", which is not there");
        inodes_[static_cast<size_t>(it->second)].unflushed.push_back(
            DataChange{op.kind == OperationKind::kCut, op.offset, op.bytes});
        break;
      }
      case OperationKind::kFlush: {
        const auto it = current_names_.find(name);
        if (it == current_names_.end()) break;  // nothing of it is left to flush
        Inode& i = inodes_[static_cast<size_t>(it->second)];
        // This flushes the bytes only. A file created and flushed is still missing after a power
        // cut if its name change did not get there.
        for (const DataChange& d : i.unflushed) Apply(i.durable, d);
        i.unflushed.clear();
        break;
      }
      case OperationKind::kRename: {
        const std::string to = BaseName(op.to);
        const auto it = current_names_.find(name);
        if (it == current_names_.end()) throw std::runtime_error("the log renames " + name + ", which is not there");
        const int inode = it->second;
        // Erased before the new name is set, so that a rename to the same name keeps the file.
        current_names_.erase(it);
        current_names_[to] = inode;
        names_.push_back(NameChange{NameChange::kRename, name, to, inode});
        break;
      }
      case OperationKind::kDelete:
        // Unlike a write or a rename, deleting a name that is not there is accepted, and the
        // change is recorded all the same.
        current_names_.erase(name);
        names_.push_back(NameChange{NameChange::kUnlink, name, {}, -1});
        break;
      case OperationKind::kFlushDirectory:
        // In log order, since a later change may build on an earlier one, as a rename does on the
        // create before it.
        for (const NameChange& n : names_) ApplyName(durable_names_, n);
        names_.clear();
        break;
    }
  }

  // The drive after a power cut now, with the unflushed changes `data` (inode numbers) and
  // `names` (indexes) having reached the disk.
  DirectoryImage After(const std::set<int>& data, const std::set<size_t>& names) const {
    // A copy, so the same disk can be asked for many variants at one point of the log.
    std::map<std::string, int> on_disk = durable_names_;
    for (size_t k = 0; k < names_.size(); ++k)
      if (names.count(k) != 0) ApplyName(on_disk, names_[k]);
    DirectoryImage image;
    for (const auto& [name, inode] : on_disk) {
      // When the name arrived but the bytes did not, the file shows its last flushed contents,
      // which are empty for a new file.
      const Inode& i = inodes_[static_cast<size_t>(inode)];
      std::string contents = i.durable;
      if (data.count(inode) != 0)
        for (const DataChange& d : i.unflushed) Apply(contents, d);
      image[name] = contents;
    }
    return image;
  }

  // Files without any name left are listed too; when choosing their bytes changes no image,
  // PowerCutStates drops the duplicate.
  std::vector<int> InodesWithUnflushedData() const {
    std::vector<int> list;
    for (size_t k = 0; k < inodes_.size(); ++k)
      if (!inodes_[k].unflushed.empty()) list.push_back(static_cast<int>(k));
    return list;
  }
  size_t UnflushedNames() const { return names_.size(); }

 private:
  static void ApplyName(std::map<std::string, int>& names, const NameChange& n) {
    switch (n.kind) {
      case NameChange::kLink: names[n.name] = n.inode; break;
      case NameChange::kRename:
        // The rename is one change: the new name takes the file, the old one goes, as far as
        // the old name still named that file on the disk.
        if (const auto it = names.find(n.name); it != names.end() && it->second == n.inode) names.erase(it);
        // This holds even if the create was lost. When the log creates T and then renames T to F,
        // the rename alone gives F, the create alone gives T, and both give only F.
        names[n.to] = n.inode;
        break;
      case NameChange::kUnlink: names.erase(n.name); break;
    }
  }

  std::vector<Inode> inodes_;
  std::map<std::string, int> durable_names_;
  std::map<std::string, int> current_names_;
  std::vector<NameChange> names_;
};

}  // namespace

DirectoryImage ReadDirectoryImage(const std::string& directory) {
  DirectoryImage image;
  DIR* d = ::opendir(directory.c_str());
  if (d == nullptr) throw std::runtime_error("cannot read the directory " + directory);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    const std::string path = directory + "/" + name;
    struct stat st {};
    // lstat does not follow links, so a symbolic link is left out even when it points to a regular
    // file.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    image[name] = bytes.str();
  }
  ::closedir(d);
  return image;
}

// Every file is written anew, the unchanged ones too, so nothing from the previous state's
// recovery remains in them. Subdirectories and links are not removed.
void LayDirectoryImage(const std::string& directory, const DirectoryImage& files) {
  for (const auto& [name, bytes] : ReadDirectoryImage(directory)) {
    if (files.count(name) == 0) ::unlink((directory + "/" + name).c_str());
  }
  for (const auto& [name, bytes] : files) {
    std::ofstream out(directory + "/" + name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + directory + "/" + name);
  }
}

bool WholePowerCutSet() {
  const char* v = std::getenv("ZAL_POWER_CUT");
  return v != nullptr && std::string(v) == "all";
}

// A log of 3 operations in the directory has 4 prefixes, from 0 (nothing done) to 3. The prefix
// counts the operations in this directory only, so it is no index into the full log when others
// were left out.
std::vector<CrashState> PowerCutStates(const std::string& directory, const DirectoryImage& start,
                                       const std::vector<platform::Operation>& log, bool whole_set,
                                       size_t* combinations) {
  std::vector<Operation> ops;
  for (const Operation& op : log) {
    // A directory flush carries the directory itself as its path, the other operations a file in
    // it.
    const bool here = op.kind == OperationKind::kFlushDirectory ? op.path == directory : DirectoryOf(op.path) == directory;
    if (here) ops.push_back(op);
  }
  Disk disk(start);
  std::vector<CrashState> states;
  std::set<DirectoryImage> seen;
  size_t tried = 0;
  for (size_t prefix = 0; prefix <= ops.size(); ++prefix) {
    if (prefix > 0) disk.Do(ops[prefix - 1]);
    const std::vector<int> files = disk.InodesWithUnflushedData();
    const size_t names = disk.UnflushedNames();
    std::vector<std::pair<std::set<int>, std::string>> data_choices = {{{}, "none"}};
    std::set<int> all_data(files.begin(), files.end());
    if (!all_data.empty()) data_choices.push_back({all_data, "all"});
    // With a single file "alone" would be the same as "all". In the whole set, 3 unflushed files
    // give 5 data choices and 3 name changes give 8, so 40 combinations; the bounded sample gives
    // at most 4.
    if (whole_set && files.size() > 1)
      for (int f : files) data_choices.push_back({{f}, "file " + std::to_string(f) + " alone"});
    std::vector<std::pair<std::set<size_t>, std::string>> name_choices = {{{}, "none"}};
    std::set<size_t> all_names;
    for (size_t k = 0; k < names; ++k) all_names.insert(k);
    if (names > 0) name_choices.push_back({all_names, "all"});
    if (whole_set && names > 1) {
      for (size_t k = 0; k < names; ++k) {
        name_choices.push_back({{k}, "change " + std::to_string(k) + " alone"});
        std::set<size_t> but = all_names;
        but.erase(k);
        name_choices.push_back({but, "all but change " + std::to_string(k)});
      }
    }
    for (const auto& [data, data_text] : data_choices) {
      for (const auto& [name_set, name_text] : name_choices) {
        // Counted before duplicates are dropped, so this is the number of combinations and not of
        // states.
        ++tried;
        DirectoryImage image = disk.After(data, name_set);
        // The set takes a copy, which leaves the image free to be moved into the state below.
        if (!seen.insert(image).second) continue;
        states.push_back(CrashState{prefix, "data: " + data_text + "; names: " + name_text,
                                    std::move(image)});
      }
    }
  }
  if (combinations != nullptr) *combinations = tried;
  return states;
}

// An empty "G-ABC.J1" is dropped, but the same file with a single byte is kept, and so is an empty
// "G-ABC.J5", which the pattern does not match.
DirectoryImage NormalisedDrive(const DirectoryImage& files) {
  static const std::regex journal("G-[A-Z0-9]+\\.J[1-4]");
  DirectoryImage kept;
  for (const auto& [name, bytes] : files) {
    if (name.rfind(".zal-lock-", 0) == 0) continue;
    if (bytes.empty() && std::regex_match(name, journal)) continue;
    kept[name] = bytes;
  }
  return kept;
}

namespace {

// In a child: lays the state out, recovers, and says what is wrong ("" when nothing is).
std::string Verdict(const PowerCutCase& c, const CrashState& state) {
  const auto normalise = c.normalise ? c.normalise : NormalisedDrive;
  // Outside the try, so that a failure here reaches CheckPowerCuts, which reports it as a state
  // not laid out and not as a failed recovery.
  LayDirectoryImage(c.directory, state.files);
  try {
    c.recover();
  } catch (const std::exception& e) {
    return std::string("the recovery failed: ") + e.what();
  }
  const DirectoryImage now = normalise(ReadDirectoryImage(c.directory));
  std::string which;
  if (now == normalise(c.before)) which = "before";
  // If both drives normalise to the same contents this one wins, which changes only the word in
  // the message.
  if (now == normalise(c.after)) which = "after";
  if (which.empty()) {
    std::string differs;
    const DirectoryImage before = normalise(c.before), after = normalise(c.after);
    std::set<std::string> names;
    // The names of all three drives, so that a file missing from one of them is still reported,
    // with "-" for its size.
    for (const auto* image : {&now, &before, &after})
      for (const auto& [name, bytes] : *image) names.insert(name);
    for (const std::string& name : names) {
      const auto get = [&](const DirectoryImage& i) -> std::optional<std::string> {
        const auto it = i.find(name);
        if (it == i.end()) return std::nullopt;
        return it->second;
      };
      const auto n = get(now), b = get(before), a = get(after);
      // Files that are the same in all three are left out. An entry reads " X.DAT(10 now, 8
      // before, 10 after, as after)"; equal sizes without an "as" mean that the bytes differ.
      if (n != b || n != a) {
        differs += " " + name + "(" + (n ? std::to_string(n->size()) : "-") + " now, " + (b ? std::to_string(b->size()) : "-") +
                   " before, " + (a ? std::to_string(a->size()) : "-") + " after" + (n == b ? ", as before" : "") +
                   (n == a ? ", as after" : "") + ")";
      }
    }
    return "the recovered drive is neither the one before nor the one after:" + differs;
  }
  std::vector<std::string> problems;
  try {
    problems = c.check();
  } catch (const std::exception& e) {
    return std::string("the check failed: ") + e.what();
  }
  if (!problems.empty()) return "recovered to the drive " + which + ", but the check finds: " + problems.front();
  return "";
}

}  // namespace

PowerCutResult CheckPowerCuts(const PowerCutCase& c) {
  PowerCutResult r;
  const std::vector<CrashState> states = PowerCutStates(c.directory, c.before, c.log, WholePowerCutSet(), &r.combinations);
  r.states = states.size();
  for (const CrashState& state : states) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) throw std::runtime_error("cannot make a pipe");
    // Each state has a child of its own, so neither what a recovery leaves in memory nor its
    // ending the process reaches the next state.
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipe_fds[0]);
      std::string verdict;
      try {
        verdict = Verdict(c, state);
      } catch (const std::exception& e) {
        verdict = std::string("the state could not be laid out: ") + e.what();
      }
      size_t done = 0;
      // A write to a pipe may take only part of the text.
      while (done < verdict.size()) {
        const ssize_t n = ::write(pipe_fds[1], verdict.data() + done, verdict.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string verdict;
    char buffer[4096];
    // Read to the end before waiting for the child: a verdict longer than the pipe holds would
    // otherwise block the child, and waitpid with it. The end comes only because this process
    // closed its own write end above.
    for (;;) {
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      verdict.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An empty verdict means sound, so a child that died without a word must be caught by its
    // status. The number shown is the raw wait status: on Linux exit code 1 appears as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) verdict = "the recovery ended the process (status " + std::to_string(status) + ")";
    if (verdict.empty()) {
      ++r.sound;
    } else if (r.faults.size() < 5) {
      // Only the first five are kept in words; the number of all faulty states is states minus
      // sound.
      r.faults.push_back("after operation " + std::to_string(state.prefix) + " (" + state.variant + "): " + verdict);
    }
  }
  return r;
}

}  // namespace testing_support
