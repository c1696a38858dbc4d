#pragma once
// Whole binary files read and written through the file layer (the saved memory image of the
// ledger index, the journal batch files as the company tool shows them).
#include <cstdint>
#include <string_view>
#include <vector>

namespace common {

// Reads the whole file through numbered file `number`, closed again afterwards. 53 when the
// file does not exist (a random open would create it); the other errors of the file layer.
std::vector<uint8_t> ReadBinaryFile(int number, std::string_view dos_name);

}  // namespace common
