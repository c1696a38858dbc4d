#pragma once
// Whole binary files read and written through the file layer (the saved memory image of the
// ledger index, the journal batch files as the company tool shows them).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace common {

// Reads the whole file through numbered file `number`, closed again afterwards. 53 when the
// file does not exist (a random open would create it); the other errors of the file layer.
std::vector<uint8_t> ReadBinaryFile(int number, std::string_view dos_name);

// A whole file's bytes in a buffer that is not zeroed before the file is read into it (a large
// file read once, such as the old ledger).
class FileBytes {
 public:
  FileBytes() = default;
  explicit FileBytes(size_t size) : data_(std::make_unique_for_overwrite<uint8_t[]>(size)), size_(size) {}
  uint8_t* data() { return data_.get(); }
  const uint8_t* data() const { return data_.get(); }
  size_t size() const { return size_; }
  void clear() {
    data_.reset();
    size_ = 0;
  }

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

// ReadBinaryFile into such a buffer, with the same errors.
FileBytes ReadBinaryFileBytes(int number, std::string_view dos_name);

}  // namespace common
