// Compiled with a library's include path: the header named by TESU_PROBE_HEADER must be found
// exactly when the library may use it.
#include TESU_PROBE_HEADER
