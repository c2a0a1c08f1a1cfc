# CheckExports.cmake: fails when LIBRARY exports a name it should keep to itself (see
# zanti_check_exports in Zanti.cmake). Run as cmake -DNM=... -DLIBRARY=... [-DMAP=...]
# [-DEXACT=ON] [-DNO_HOOKS=ON] [-DHOOKS_ONLY=ON [-DKNOWN=<file>]] -P. HOOKS_ONLY (a program or a
# static library, whose every name reaches what links it): any test hook it defines, exported or
# not, and nothing else; KNOWN lists, one a line, the hooks it still holds until they move out
# (a listed one the compiler inlined away in some build is no fault).
set(dynamic -D)
if(HOOKS_ONLY)
  set(dynamic "")
  set(NO_HOOKS ON)
endif()
execute_process(COMMAND ${NM} ${dynamic} -C --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()

# The map's global patterns, as regular expressions.
set(allowed "")
if(MAP)
  file(READ ${MAP} text)
  string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/" "" text "${text}")  # comments
  string(REGEX MATCH "global:(.*)local:" globals "${text}")
  string(REPLACE ";" "\n" globals "${CMAKE_MATCH_1}")  # a semicolon would split the list
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_:]*\\*?\n" patterns "${globals}")
  foreach(p IN LISTS patterns)
    string(STRIP "${p}" p)
    string(REPLACE "*" ".*" p "${p}")
    list(APPEND allowed "^${p}$")
  endforeach()
endif()

set(known "")
if(KNOWN)
  file(STRINGS ${KNOWN} known REGEX "^[^#]")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(bad "")
foreach(line IN LISTS lines)
  # "<address> <type> <demangled name>"
  if(NOT line MATCHES "^[0-9a-f]+ ([A-Za-z]) (.*)$")
    continue()
  endif()
  set(type "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_2}")
  if(name MATCHES "^(_edata|_end|__bss_start|_init|_fini)$")
    continue()
  endif()
  # The standard library's own type information, which the undefined-behaviour sanitizer makes
  # every object that uses a polymorphic std type carry and export.
  if(name MATCHES "^typeinfo (name )?for std::")
    continue()
  endif()
  # The type information of function types, which clang's undefined-behaviour sanitizer gives
  # every function it checks indirect calls to, and the standard library's weak template copies
  # the sanitizer build leaves out of line: names of the compiler's and the standard library's.
  if(name MATCHES "^typeinfo (name )?for [^:(<]*\\(" OR (type STREQUAL "W" AND name MATCHES "^([^(]* )?std::[^(]*\\("))
    continue()
  endif()
  set(listed FALSE)
  foreach(re IN LISTS allowed)
    if(name MATCHES "${re}")
      set(listed TRUE)
      break()
    endif()
  endforeach()
  if(NO_HOOKS AND name MATCHES "ForTesting")
    # A test hook belongs in a library only tests link.
    # The optimiser's copies of a function ("f() [clone .cold]") are that function.
    string(REGEX REPLACE " \\[clone [^]]*\\]$" "" base "${name}")
    list(FIND known "${base}" at)
    if(at EQUAL -1)
      list(APPEND bad "${name}")
    endif()
  elseif(HOOKS_ONLY)
    continue()
  elseif(EXACT)
    # A library standing in for another maker's exports the names its map lists, nothing else.
    if(NOT listed)
      list(APPEND bad "${name}")
    endif()
  elseif(NOT MAP)
    if(name MATCHES "::|[ (<]")
      list(APPEND bad "${name}")
    endif()
  elseif(name MATCHES "::testing::|\\(anonymous namespace\\)")
    list(APPEND bad "${name}")
  elseif(name MATCHES "zplatform::[A-Za-z0-9_]+::detail::|Gdiplus::detail::")
    # What another library, tool or test calls is not detail: it leaves the namespace.
    list(APPEND bad "${name}")
  endif()
endforeach()

list(LENGTH bad count)
if(count GREATER 0)
  # An archive lists a name once for each object that defines it.
  list(REMOVE_DUPLICATES bad)
  list(LENGTH bad count)
  list(JOIN bad "\n  " shown)
  message(FATAL_ERROR "${LIBRARY} exports ${count} names it should keep to itself:\n  ${shown}")
endif()
if(HOOKS_ONLY)
  message(STATUS "${LIBRARY}: defines no test hook")
else()
  message(STATUS "${LIBRARY}: exports its public names only")
endif()
