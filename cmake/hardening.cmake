# The hardening Debian builds its programs with: checked string and memory functions,
# position-independent executables, and a relocation table made read-only after start-up.
# Not in the sanitizer and fuzz builds, whose instrumentation does its own checks.
if(NOT VELMORAN_SANITIZE AND NOT VELMORAN_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # The checked functions need the optimizer: only the optimized builds have them.
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong)
  add_link_options(-Wl,-z,relro,-z,now)
endif()
