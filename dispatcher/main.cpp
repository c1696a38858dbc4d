// Q01NXT, the queue dispatcher.
#include "common/frame.h"
#include "dispatcher/run.h"

int main() { return common::RunProgram(common::kDispatcher, dispatcher::Run); }
