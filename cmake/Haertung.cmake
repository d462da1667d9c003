# Hardening as Debian builds its packages (dpkg-buildflags with DEB_BUILD_MAINT_OPTIONS=hardening=+all): a stack
# protector, checked C library calls, format string checks, a position-independent executable and full RELRO with
# immediate binding. The flags are named here rather than read from dpkg-buildflags, so that every machine builds
# the same program; the optimisation and debug flags stay with the build type.
#
# Checked calls at level 3, as Debian 13 builds them, where Debian 12 still has level 2: level 3 also checks the
# copies into buffers whose size is only known at run time, and at level 2 the compiler finds no call in this
# program that it could check. They need optimisation (glibc warns without it, and -Werror builds would fail): they
# are on in the optimised build types only. Stack clash protection and control-flow protection are Debian 13's
# additions too, where the compiler has them. The program is marked for control-flow protection only where the C
# library's start files are too (Debian 13, not Debian 12); until then the flag only prepares our own code.
#
# The sanitizer and fuzz builds (STUNDOLOG_NUR_DATEN) make no package and leave hardening off by default: checked
# calls would hide faults from AddressSanitizer.
include(CheckCXXCompilerFlag)

if(STUNDOLOG_NUR_DATEN)
  set(STUNDOLOG_HAERTUNG_STANDARD OFF)
else()
  set(STUNDOLOG_HAERTUNG_STANDARD ON)
endif()
option(STUNDOLOG_HAERTUNG "Build with Debian's hardening flags (stack protector, fortify, PIE, full RELRO)"
       ${STUNDOLOG_HAERTUNG_STANDARD})

if(STUNDOLOG_HAERTUNG)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=3>)
  foreach(Flagge -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "STUNDOLOG_HAT${Flagge}" Ergebnis)
    check_cxx_compiler_flag(${Flagge} ${Ergebnis})
    if(${Ergebnis})
      add_compile_options(${Flagge})
    endif()
  endforeach()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
