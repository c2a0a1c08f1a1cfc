# CheckPageLinks.cmake: the configure-time check that the pages stay below the shell. A page
# library (zpages or a zanti_page_family library) that links the shell library, directly or
# through another library, or whose sources include a header of app/shell/, fails the build.
# Tests and their testing/ folders may use the shell (they run pages on the real frame).

# The targets `target` links, itself included, followed through every library target.
function(zanti_linked_targets target out)
  set(seen ${target})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(direct ${current} LINK_LIBRARIES)
    get_target_property(usage ${current} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS direct usage)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(item AND TARGET ${item} AND NOT item IN_LIST seen)
        list(APPEND seen ${item})
        list(APPEND queue ${item})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# zanti_check_page_links(<shell> <page libraries...>)
function(zanti_check_page_links shell)
  foreach(library IN LISTS ARGN)
    zanti_linked_targets(${library} linked)
    if(${shell} IN_LIST linked)
      message(FATAL_ERROR "Page library ${library} links ${shell}: pages reach the frame only through "
                          "ui/pages/framework/PageHost*.h, and the shell links the pages.")
    endif()
    get_target_property(dir ${library} ZANTI_PAGE_SOURCE_DIR)
    file(GLOB sources ${dir}/*.h ${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
    foreach(source IN LISTS sources)
      file(STRINGS ${source} includes REGEX "^#include \"app/shell/")
      if(includes)
        message(FATAL_ERROR "${source} of page library ${library} includes a header of app/shell/: "
                            "pages reach the frame only through ui/pages/framework/PageHost*.h.")
      endif()
    endforeach()
  endforeach()
endfunction()
