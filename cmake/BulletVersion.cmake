# The physics adapter reaches into Bullet's internals (src/platform/physics/
# ParkingWorld.h lists each and why), so it is built only against the Bullet it was
# written and tested on: 3.24, Debian 12's (the browser build's is made from the same
# source package). Another version is a configure error; to try one, configure with
# -DFISTLINE_BULLET_UNCHECKED=ON, run test_physics (its BulletInternals cases fail
# where the adapter's assumptions no longer hold), mend the adapter and the list, and
# move the version here.
set(FISTLINE_BULLET_VERSION 324)  # BT_BULLET_VERSION: major * 100 + minor
option(FISTLINE_BULLET_UNCHECKED "Build against a Bullet other than the one the physics adapter was tested on" OFF)

# The header in the include folders the build compiles against (looked up by hand: a
# cross toolchain's find_file would search its own root instead).
get_target_property(bullet_includes PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
set(bullet_scalar_h)
foreach(dir IN LISTS bullet_includes)
  if(NOT bullet_scalar_h AND EXISTS ${dir}/LinearMath/btScalar.h)
    set(bullet_scalar_h ${dir}/LinearMath/btScalar.h)
  endif()
endforeach()
if(NOT bullet_scalar_h)
  message(FATAL_ERROR "Bullet: no LinearMath/btScalar.h under ${bullet_includes}")
endif()
file(STRINGS ${bullet_scalar_h} bullet_line REGEX "^#define BT_BULLET_VERSION [0-9]+")
string(REGEX REPLACE "^#define BT_BULLET_VERSION ([0-9]+).*" "\\1" bullet_version "${bullet_line}")
if(NOT bullet_version STREQUAL FISTLINE_BULLET_VERSION)
  set(said "Bullet ${bullet_version} (${bullet_scalar_h}) is not the ${FISTLINE_BULLET_VERSION} the physics adapter relies on; see cmake/BulletVersion.cmake")
  if(FISTLINE_BULLET_UNCHECKED)
    message(WARNING "${said}")
  else()
    message(FATAL_ERROR "${said}")
  endif()
endif()
