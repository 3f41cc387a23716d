# Install step of the launcher: the program and its icon by name where the prefix's bin/ is on
# PATH and its share/ is searched for icons; by absolute path under any other prefix.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
  set(ORVINTA_EXEC vantorel-orvinta)
  set(ORVINTA_ICON vantorel-orvinta)
else()
  set(ORVINTA_EXEC "${CMAKE_INSTALL_PREFIX}/bin/vantorel-orvinta")
  set(ORVINTA_ICON "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/scalable/apps/vantorel-orvinta.svg")
  if(ORVINTA_EXEC MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
    message(FATAL_ERROR "The launcher cannot run a program under \"${CMAKE_INSTALL_PREFIX}\": choose a prefix without spaces or shell characters.")
  endif()
endif()
configure_file(${ORVINTA_DESKTOP_TEMPLATE} ${ORVINTA_DESKTOP_STAGE}/vantorel-orvinta.desktop @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES ${ORVINTA_DESKTOP_STAGE}/vantorel-orvinta.desktop)
