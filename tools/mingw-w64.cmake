# Cross compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# thread model, which std::thread and std::mutex need): tools/dev cross and
# tools/dev windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# LUMIVANE_MINGW_PREFIXES: the folders of the libraries built for Windows
# (Qt, giflib; tools/dev windows makes them). Their own toolchain files name
# the machine they were built on, so they are found through these roots.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMIVANE_MINGW_PREFIXES)
if(LUMIVANE_MINGW_PREFIXES)
    list(APPEND CMAKE_FIND_ROOT_PATH ${LUMIVANE_MINGW_PREFIXES})
    list(APPEND CMAKE_PREFIX_PATH ${LUMIVANE_MINGW_PREFIXES})
    # Qt's tools (moc, rcc, uic) run here: Debian's own Qt of the same
    # version.
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
    # Qt's DLLs use the compiler's run-time DLLs, so the programs share them
    # (the package ships them beside the programs).
else()
    # Each program carries the compiler's run-time, so it starts without DLLs
    # beside it.
    set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()
