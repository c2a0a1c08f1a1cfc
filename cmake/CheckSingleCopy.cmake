# CheckSingleCopy.cmake: fails when PROGRAM defines a name of its own that LIBRARY, a shared
# library it loads, also exports: two copies of that code (and of its state) in one process, the
# library's calls bound to one or the other by load order. Run as cmake -DNM=... -DPROGRAM=...
# -DLIBRARY=... [-DSHARED_HELPERS=<regex>] -P. SHARED_HELPERS: the mangled names of stateless
# helpers that each component links a copy of on purpose.
# Names are compared mangled: a demangled one ("f[abi:cxx11]()") would split CMake's lists.
function(strong_names file dynamic out)
  execute_process(COMMAND ${NM} ${dynamic} --defined-only ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${file}")
  endif()
  # Code and data the object owns ("T", "D", "B", "R"); weak and unique names (inline
  # functions, templates) are one copy already.
  string(REGEX MATCHALL "[0-9a-f]+ [TDBR] [^\n]+" lines "${listing}")
  set(names "\n")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+ . " "" name "${line}")
    if(NOT name MATCHES "^(_edata|_end|__bss_start|_init|_fini)$")
      string(APPEND names "${name}\n")
    endif()
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

strong_names(${PROGRAM} "" own)
strong_names(${LIBRARY} -D exported)
string(REGEX MATCHALL "[^\n]+" exported "${exported}")
set(twice "")
foreach(name IN LISTS exported)
  if(SHARED_HELPERS AND name MATCHES "${SHARED_HELPERS}")
    continue()
  endif()
  string(FIND "${own}" "\n${name}\n" at)
  if(NOT at EQUAL -1)
    list(APPEND twice "${name}")
  endif()
endforeach()
list(LENGTH twice count)
if(count GREATER 0)
  find_program(CXXFILT c++filt)
  set(shown "${twice}")
  if(CXXFILT)
    execute_process(COMMAND ${CXXFILT} ${twice} OUTPUT_VARIABLE shown OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  string(REPLACE ";" "\n  " shown "${shown}")
  string(REPLACE "\n" "\n  " shown "${shown}")
  message(FATAL_ERROR "${PROGRAM} holds its own copy of ${count} names ${LIBRARY} exports:\n  ${shown}")
endif()
message(STATUS "${PROGRAM}: one copy of what ${LIBRARY} exports")
