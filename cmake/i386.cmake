# Toolchain of the 32-bit x86 build (`make test32`): Debian's multilib compilers, code for the i686
# that Debian's i386 port assumes (no SSE2), and every real computed in x87 extended precision, as the
# 32-bit deliverable does. The engine's two-lane code then takes its portable path by itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -march=i686 -mfpmath=387")
set(CMAKE_CXX_FLAGS_INIT "-m32 -march=i686 -mfpmath=387")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
# libraries of the i386 architecture (/usr/lib/i386-linux-gnu), never the build machine's 64-bit ones
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
