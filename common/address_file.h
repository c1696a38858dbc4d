#pragma once
// The payee address file "G-" + company + ".ADD": random, 81-byte records from 1, three
// address lines each. A ledger record's AddressRecord names its record; 0 = no address.
//
// | offset | width | content                       |
// |--------|-------|-------------------------------|
// | 0      | 27    | address line 1, blank-padded  |
// | 27     | 27    | address line 2                |
// | 54     | 27    | address line 3                |
//
// The entry programs read it with their own routines; these are the layout and the whole-file
// writer the company tool and the conversion use.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/company.h"

namespace common {

inline constexpr int kAddressRecordLength = 81;
inline constexpr int kAddressLineWidth = 27;
static_assert(3 * kAddressLineWidth == kAddressRecordLength);

using AddressLines = std::array<std::string, 3>;

std::array<uint8_t, kAddressRecordLength> EncodeAddressRecord(const AddressLines& lines);
// The three lines without their trailing blanks.
AddressLines DecodeAddressRecord(std::span<const uint8_t, kAddressRecordLength> bytes);

// Writes the company's ".ADD" with `records` as records 1, 2, ... (replacing it atomically).
void WriteAddressFile(const Company& company, const std::vector<AddressLines>& records);

}  // namespace common
