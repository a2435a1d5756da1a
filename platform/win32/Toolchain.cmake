# Cross-builds the Windows program on Debian with mingw-w64, and runs what it builds (the tests)
# under Wine: cmake -DCMAKE_TOOLCHAIN_FILE=platform/win32/Toolchain.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUOVASTA_MINGW x86_64-w64-mingw32)
# The -posix compilers have std::thread, which GoogleTest needs.
set(CMAKE_C_COMPILER ${QUOVASTA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUOVASTA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUOVASTA_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QUOVASTA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The compiler's runtime goes into each program, which then needs only the system's DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(QUOVASTA_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUOVASTA_WINE})
