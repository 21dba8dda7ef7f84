# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under <ROOT>/<subsystem>/ui includes a ui/ header of a layer above its own, or
# of another subsystem of its layer. The widget layers, from the bottom up:
#   ui_services/ui   the seams and helpers every window uses;
#   words/ui, bases/ui, primes/ui   the panels and windows of one subsystem each;
#   main_window/ui   the main window, which puts the panels together;
#   app/ui           the application object, its menu bar and its own windows.
# Dependencies point down: the application hands its objects to the windows, which answer through
# signals, so that no window reaches the layer that made it.
#   cmake -DROOT=<src> -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "ROOT is required")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

set(rank_ui_services 0)
set(rank_words 1)
set(rank_bases 1)
set(rank_primes 1)
set(rank_main_window 2)
set(rank_app 3)

file(GLOB_RECURSE sources ${ROOT}/*/ui/*.h ${ROOT}/*/ui/*.cpp)
set(faults "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${ROOT} ${source})
    string(REGEX REPLACE "^([^/]+)/ui/.*$" "\\1" own "${relative}")
    if(NOT DEFINED rank_${own})
        list(APPEND faults "${relative}: the folder ${own}/ui has no place among the layers")
        continue()
    endif()
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/ui/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
        string(REGEX REPLACE "^([^/]+)/ui/.*$" "\\1" other "${header}")
        if(other STREQUAL own OR NOT DEFINED rank_${other})
            continue()
        endif()
        if(rank_${other} GREATER_EQUAL rank_${own})
            list(APPEND faults "${relative}: ${header}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "ui/ includes that point up or sideways:\n  ${text}")
endif()
list(LENGTH sources scanned)
message(STATUS "${scanned} ui files include only layers below their own")
