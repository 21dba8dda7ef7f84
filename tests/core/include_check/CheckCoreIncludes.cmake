# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under <ROOT>/<subsystem>/core includes a header of a GUI module of Qt
# (QtGui, QtWidgets, QtMultimedia, QtNetwork, named any way: <QWidget>, <QtGui/QColor>,
# <qwidget.h>) or a header of a ui/ folder of the program.
#   cmake -DROOT=<src> -DQT_INCLUDE_ROOT=<folder holding QtCore, QtGui...> -P CheckCoreIncludes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT QT_INCLUDE_ROOT)
    message(FATAL_ERROR "ROOT and QT_INCLUDE_ROOT are required")
endif()

set(gui_headers "")
foreach(module QtGui QtWidgets QtMultimedia QtNetwork)
    file(GLOB names RELATIVE ${QT_INCLUDE_ROOT}/${module} ${QT_INCLUDE_ROOT}/${module}/*)
    list(APPEND gui_headers ${names})
endforeach()
list(LENGTH gui_headers count)
if(count EQUAL 0)
    message(FATAL_ERROR "no Qt GUI headers found under ${QT_INCLUDE_ROOT}")
endif()

file(GLOB_RECURSE sources ${ROOT}/*/core/*.h ${ROOT}/*/core/*.cpp ${ROOT}/*/core/*.inc ${ROOT}/*/core/*.in)
set(faults "")
foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
        get_filename_component(name ${header} NAME)
        if(header MATCHES "^Qt(Gui|Widgets|Multimedia|Network)/" OR name IN_LIST gui_headers
           OR header MATCHES "(^|/)ui/")
            list(APPEND faults "${source}: ${header}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "GUI or ui/ includes in core folders:\n  ${text}")
endif()
list(LENGTH sources scanned)
message(STATUS "${scanned} core files include no GUI header")
