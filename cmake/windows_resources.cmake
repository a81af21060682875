# Each Windows program carries its icon, a manifest (a console program run
# as the user, asking for no elevation) and a version resource, so Explorer,
# the Start menu and the file's properties say what it is.
enable_language(RC)
function(rq_windows_resources target name file description)
  set(RQ_RES_NAME ${name})
  set(RQ_RES_FILE ${file})
  set(RQ_RES_DESCRIPTION ${description})
  set(RQ_RES_ICON ${PROJECT_SOURCE_DIR}/cmake/windows/rollquill.ico)
  set(RQ_RES_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/rollquill.manifest ${RQ_RES_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
endfunction()
