# `make package` (the CMake target `package`): a Debian package of what `cmake --install` lays
# out (dist/CMakeLists.txt), under /usr. Its Depends come from the libraries the program links
# (dpkg-shlibdeps); Recommends names what it loads at run time, which no link shows: the
# SVG icon engine that draws its icons, the image formats of watermark pictures and the sound
# server's module of the event sounds, and the toolkit's own translations (standard buttons and file
# dialogs in the user's language).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorel-orvinta)
set(CPACK_PACKAGE_VENDOR Vantorel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantorel <support@vantorel.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "webcam recorder with sound, snapshots and a watermark")
set(CPACK_PACKAGE_DESCRIPTION "Vantorel Orvinta shows a webcam's picture and records it with the
sound of a microphone to AVI or WMV files, with pause and resume. It takes
JPEG snapshots, burns a watermark of text, a picture and a frame into the
video, records on a schedule, and has global hotkeys, a tray icon and an
audio level meter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vantorel.com/orvinta/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, qt6-image-formats-plugins, libcanberra-pulse, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The test run builds the package from the built tree and checks it without installing it.
add_test(NAME package COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-package.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package PROPERTIES TIMEOUT 300)
