// Benchmark program: hands over to the other program of the pair by ChainTo until the count in
// the area header's first parameter word runs out.
#include <string>

#include "common/area.h"
#include "common/frame.h"

int main(int argc, char** argv) {
  const std::string self = argc > 0 ? argv[0] : "";
  const bool is_book = self.find("BOOK") != std::string::npos;
  return common::RunProgram(is_book ? common::kGeneralJournal : common::kDispatcher, [&] {
    common::Area a = common::Area::Locate();
    const uint16_t left = a.Word(common::header::kParameterWords);
    if (left == 0) return common::ProgramEnd::End();
    a.SetWord(common::header::kParameterWords, static_cast<uint16_t>(left - 1));
    return common::ProgramEnd::Chain(is_book ? "NXT" : "BOOK");
  });
}
