# Adds every direct subfolder of the current folder that has a CMakeLists.txt,
# in name order, so that a new folder needs no edit of its parent.
macro(qz_add_subfolders)
  file(GLOB _qz_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _qz_children)
  foreach(_qz_child IN LISTS _qz_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_qz_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_qz_child}/CMakeLists.txt)
      add_subdirectory(${_qz_child})
    endif()
  endforeach()
endmacro()
