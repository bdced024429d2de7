// A library that lies beside the test program, where a planted copy of a
// system library would lie: system_library_test.cpp checks that the lookup
// of system functions never loads it.
extern "C" __declspec(dllexport) int QuovaraPlanted() { return 42; }
