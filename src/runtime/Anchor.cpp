// Defines one global integer, initialised to zero, with external linkage.
int fd_core_anchor = 0;
