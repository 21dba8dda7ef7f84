# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings, sanitizers, and the rule that core libraries never reach QtGui or QtWidgets.

function(marvo_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
        -Wno-sign-conversion $<$<BOOL:${MARVO_WERROR}>:-Werror>)
endfunction()

if(MARVO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(MARVO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# A widget-free library of one subsystem: links Qt6::Core at most.
function(marvo_add_core_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    marvo_set_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY MARVO_CORE_LIBRARIES ${name})
endfunction()

# What a core library may link, directly or through its interface: Qt Core, the other core
# libraries, and the standard library's own pieces.
set(MARVO_CORE_LINK_ALLOWED Qt6::Core Threads::Threads)

# A library from outside the project that one core library needs for its computing (never a GUI
# library): linked privately and allowed for that core alone, so that no other core may reach it.
function(marvo_core_link_external core library)
    target_link_libraries(${core} PRIVATE ${library})
    set_property(TARGET ${core} APPEND PROPERTY MARVO_CORE_EXTERNAL_LINKS ${library})
endfunction()

function(_marvo_core_links target out)
    set(links "")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(values ${target} ${property})
        if(values)
            list(APPEND links ${values})
        endif()
    endforeach()
    # $<LINK_ONLY:x> and similar wrappers name a library all the same.
    list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
    list(REMOVE_DUPLICATES links)
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# Fails the configuration when a core library links anything but the allow-list and the other core
# libraries (or what marvo_core_link_external allowed it), in LINK_LIBRARIES or
# INTERFACE_LINK_LIBRARIES.
function(marvo_check_core_libraries)
    get_property(cores GLOBAL PROPERTY MARVO_CORE_LIBRARIES)
    foreach(core IN LISTS cores)
        _marvo_core_links(${core} links)
        get_target_property(external ${core} MARVO_CORE_EXTERNAL_LINKS)
        foreach(lib IN LISTS links)
            if(lib IN_LIST cores OR lib IN_LIST MARVO_CORE_LINK_ALLOWED OR (external AND lib IN_LIST external))
                continue()
            endif()
            message(FATAL_ERROR "Core library ${core} must not link ${lib}: a core links Qt6::Core "
                                "and other core libraries only")
        endforeach()
    endforeach()
endfunction()
