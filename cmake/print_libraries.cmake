# The PDF and CUPS printers: built where libharu's and libcups's headers are
# found, left out otherwise. The program never links the libraries; it opens
# them by their shared-object name when a printout first goes to them, so it
# starts without their cost and runs on a machine that lacks them.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
find_package(Cups QUIET)
find_package(libharu QUIET)

# The name the dynamic loader knows a library file by (its SONAME).
function(rq_shared_object_name library out)
  get_filename_component(real ${library} REALPATH)
  get_filename_component(name ${real} NAME)
  if(CMAKE_READELF)
    execute_process(COMMAND ${CMAKE_READELF} -d ${real} OUTPUT_VARIABLE dynamic ERROR_QUIET)
    if(dynamic MATCHES "Library soname: \\[([^]]+)\\]")
      set(name ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

set(rq_left_out "")
if(libharu_FOUND)
  rq_shared_object_name(${LIBHARU_LIBRARY} rq_hpdf_name)
  target_include_directories(rq_print PRIVATE ${LIBHARU_INCLUDE_DIR})
  target_compile_definitions(rq_print PRIVATE RQ_HAVE_HPDF=1 RQ_HPDF_LIBRARY="${rq_hpdf_name}")
else()
  list(APPEND rq_left_out "PDF (no libharu headers: libhpdf-dev)")
endif()
if(CUPS_FOUND AND libharu_FOUND)
  rq_shared_object_name(${CUPS_LIBRARIES} rq_cups_name)
  target_include_directories(rq_print PRIVATE ${CUPS_INCLUDE_DIR})
  target_compile_definitions(rq_print PRIVATE RQ_HAVE_CUPS=1 RQ_CUPS_LIBRARY="${rq_cups_name}")
elseif(NOT CUPS_FOUND)
  list(APPEND rq_left_out "CUPS (no libcups headers: libcups2-dev)")
else()
  # Jobs go to a queue as PDF.
  list(APPEND rq_left_out "CUPS (it sends its printouts as PDF)")
endif()
target_link_libraries(rq_print PRIVATE ${CMAKE_DL_LIBS})
if(rq_left_out)
  list(JOIN rq_left_out ", " rq_left_out)
  message(STATUS "Printers left out: ${rq_left_out}; RQ_PRINTER set to them is a printer off line")
endif()
