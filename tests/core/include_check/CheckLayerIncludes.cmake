# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under <ROOT>/<subsystem>/<layer> includes a header of the same layer that sits
# above its own folder, or beside it (another subsystem of its rank), or when a core file includes
# a ui/ header. The ranks, from the bottom up:
#   core folders:
#     messages/core   the catalogue, FracTexte, the tick clock;
#     number/core, ui_services/core   the number text and its display forms; the path helpers
#                                     and durable files;
#     words/core, bases/core, primes/core   the engines of one subsystem each;
#     app/core        the settings file and the version file, which know the engines' defaults.
#   ui folders:
#     ui_services/ui   the seams and helpers every window uses;
#     words/ui, bases/ui, primes/ui   the panels and windows of one subsystem each;
#     main_window/ui   the main window, which puts the panels together;
#     app/ui           the application object, its menu bar and its own windows.
# Every ui folder sits above every core folder. Dependencies point down: the application hands its
# objects to the windows, which answer through signals, so that no window reaches the layer that
# made it, and an engine never reaches for another engine or for a window.
#   cmake -DROOT=<src> [-DLAYERS=ui;core] -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "ROOT is required")
endif()
if(NOT LAYERS)
    set(LAYERS ui core)
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

set(rank_core_messages 0)
set(rank_core_number 1)
set(rank_core_ui_services 1)
set(rank_core_words 2)
set(rank_core_bases 2)
set(rank_core_primes 2)
set(rank_core_app 3)

set(rank_ui_ui_services 0)
set(rank_ui_words 1)
set(rank_ui_bases 1)
set(rank_ui_primes 1)
set(rank_ui_main_window 2)
set(rank_ui_app 3)

set(faults "")
set(scanned 0)
foreach(layer IN LISTS LAYERS)
    if(NOT layer MATCHES "^(ui|core)$")
        message(FATAL_ERROR "unknown layer ${layer}: ui or core")
    endif()
    file(GLOB_RECURSE sources ${ROOT}/*/${layer}/*.h ${ROOT}/*/${layer}/*.cpp)
    list(LENGTH sources count)
    math(EXPR scanned "${scanned} + ${count}")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH relative ${ROOT} ${source})
        string(REGEX REPLACE "^([^/]+)/${layer}/.*$" "\\1" own "${relative}")
        if(NOT DEFINED rank_${layer}_${own})
            list(APPEND faults "${relative}: the folder ${own}/${layer} has no place among the layers")
            continue()
        endif()
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/(ui|core)/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
            string(REGEX REPLACE "^([^/]+)/(ui|core)/.*$" "\\1" other "${header}")
            string(REGEX REPLACE "^[^/]+/(ui|core)/.*$" "\\1" other_layer "${header}")
            if(layer STREQUAL "core" AND other_layer STREQUAL "ui")
                list(APPEND faults "${relative}: ${header}")
                continue()
            endif()
            # A ui file may include any core header: the cores sit below every window.
            if(NOT other_layer STREQUAL layer OR other STREQUAL own OR NOT DEFINED rank_${layer}_${other})
                continue()
            endif()
            if(rank_${layer}_${other} GREATER_EQUAL rank_${layer}_${own})
                list(APPEND faults "${relative}: ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()
list(JOIN LAYERS "/, " layer_names)
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "${layer_names}/ includes that point up or sideways:\n  ${text}")
endif()
message(STATUS "${scanned} ${layer_names}/ files include only layers below their own")
