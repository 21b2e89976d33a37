# Flags that depend on the target: the 32-bit Windows build links the GCC runtime
# statically so that every module imports only system DLLs and our own.
if(WIN32)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  add_link_options(-static -static-libgcc -static-libstdc++
                   # Our DLLs export their own symbols, never the runtime linked into them.
                   -Wl,--exclude-libs,libgcc.a:libgcc_eh.a:libstdc++.a:libwinpthread.a:libpthread.a:libssp.a)
  add_compile_definitions(UNICODE _UNICODE WINVER=0x0601 _WIN32_WINNT=0x0601)
endif()

if(ZOWP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
