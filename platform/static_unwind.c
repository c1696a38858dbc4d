/* The frame registry of a statically linked program, wrapped away.
 *
 * The start-up code of a static program hands the program's whole .eh_frame to the unwinder's
 * registry, and the first exception the program throws then counts and sorts every frame
 * description in it: some 2,300 in the menu driver, millions of instructions, paid again at
 * every start of a program that throws once (the menu driver does on its way to each
 * hand-over). The programs' link wraps the two registry calls (-Wl,--wrap, CMakeLists.txt) so
 * that they reach these, which register nothing; the unwinder then finds a frame through the
 * sorted table of .eh_frame_hdr that the link makes (--eh-frame-hdr), a binary search, as it
 * does in a dynamically linked program. */

void __wrap___register_frame_info(const void* begin, void* object) {
  (void)begin;
  (void)object;
}

/* Nothing was registered, so there is nothing to take back at the end. */
void* __wrap___deregister_frame_info(const void* begin) {
  (void)begin;
  return 0;
}
