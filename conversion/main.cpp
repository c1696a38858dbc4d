// Q01XFORM: converts a company's data from the older file format (command 99).
#include "common/frame.h"
#include "conversion/program_start.h"

int main() { return common::RunProgram(common::kConversion, conversion::Run); }
