# Tools that make a build faster where a machine has them. Nothing depends on them: without
# ccache or lld the same tree compiles and links, only more slowly.

# ccache, when installed, unless another launcher is set. ccache only caches a compilation
# that uses a precompiled header with this sloppiness, so a launcher named ccache gets it too.
option(NIVRA_COMPILER_CACHE "Compile through ccache when it is installed" ON)
if(NIVRA_COMPILER_CACHE)
  if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(NIVRA_CCACHE_PROGRAM ccache)
    set(nivra_ccache ${NIVRA_CCACHE_PROGRAM})
  elseif(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
    set(nivra_ccache ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  if(nivra_ccache)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${nivra_ccache})
  endif()
endif()

# lld links the test and benchmark executables several times faster than the default linker,
# but Debian 12's lld 14 can list an empty function's unwind entry in the unwinder's lookup
# table in place of the real entry at the same address: an exception thrown through that code
# then ends the program instead of reaching its handler. So it is only used when asked for.
option(NIVRA_FAST_LINKER "Link with lld when it is installed" OFF)
if(NIVRA_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld NIVRA_HAS_LLD)
  if(NIVRA_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
