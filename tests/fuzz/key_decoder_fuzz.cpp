// The key decoder never reads or writes outside its pending bytes, never yields more keys than
// it was given bytes, never yields a key that is not a proper key pair, and decodes the same
// stream to the same keys however the reads split it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/key_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  FuzzedDataProvider input(data, size);
  KeyboardSettings settings;
  settings.extended_prefix = input.ConsumeBool() ? 0 : input.ConsumeIntegral<uint8_t>();
  settings.function_key_base = input.ConsumeIntegral<uint8_t>();
  settings.escape_wait_ms = input.ConsumeIntegralInRange<uint32_t>(0, 1000);
  const std::vector<uint8_t> stream = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<size_t>(0, 512));

  auto valid = [&](const KeyPair& key) {
    return key.scan == 0 ? key.character != settings.extended_prefix : key.character == settings.extended_prefix;
  };

  // The whole stream in one read.
  PendingInputStore whole_store;
  KeyDecoder whole(whole_store.View(), settings);
  DecodedInput all = whole.Feed(std::span<const uint8_t>(stream), 0);
  Check(all.keys.size() <= stream.size());
  Check(whole.PendingCount() <= kPendingInputSize);

  // The same stream in reads of random sizes, the type-ahead flush never called.
  PendingInputStore split_store;
  split_store.count = input.ConsumeBool() ? 0 : input.ConsumeIntegral<uint8_t>();  // a damaged image
  KeyDecoder split(split_store.View(), settings);
  if (split.PendingCount() != 0) split.Discard();
  std::vector<KeyPair> pieces;
  size_t at = 0;
  int64_t now = 0;
  while (at < stream.size()) {
    size_t n = input.ConsumeIntegralInRange<size_t>(1, stream.size() - at);
    const int before = split.PendingCount();
    now += input.ConsumeIntegralInRange<int64_t>(0, 2000);
    DecodedInput out = split.Feed(std::span<const uint8_t>(stream.data() + at, n), now);
    Check(out.keys.size() <= n + static_cast<size_t>(before));
    Check(split.PendingCount() <= kPendingInputSize);
    for (const KeyPair& key : out.keys) {
      Check(valid(key));
      pieces.push_back(key);
    }
    at += n;
  }
  Check(pieces == all.keys);
  Check(split.PendingCount() == whole.PendingCount());

  // Settling at the deadline leaves nothing pending and yields at most the Escape key.
  if (auto deadline = split.PendingDeadline()) {
    DecodedInput early = split.Flush(*deadline - 1);
    Check(early.keys.empty());
    DecodedInput last = split.Flush(*deadline);
    Check(last.keys.size() <= 1);
    if (!last.keys.empty()) Check(last.keys[0] == (KeyPair{27, 0}));
    Check(split.PendingCount() == 0);
    Check(!split.PendingDeadline());
  }

  // Interleaved flushes: still within bounds.
  PendingInputStore mixed_store;
  KeyDecoder mixed(mixed_store.View(), settings);
  size_t produced = 0;
  now = 0;
  for (size_t i = 0; i < stream.size(); ++i) {
    produced += mixed.Feed(std::span<const uint8_t>(&stream[i], 1), now).keys.size();
    now += stream[i] % 7 == 0 ? 1000 : 1;
    produced += mixed.Flush(now).keys.size();
    Check(produced <= i + 1);
  }
  return 0;
}
