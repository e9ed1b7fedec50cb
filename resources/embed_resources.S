// Carries the compiled resources (velmar.res, the binary resource format) in the
// module file, in a section of their own that the Win32 stand-in finds by name.
// No symbol marks them: the module exports nothing but its entry point.

    .section .velmar_rsrc, "a", @progbits
    .balign 4
    .incbin VELMAR_RES_FILE

    .section .note.GNU-stack, "", @progbits
