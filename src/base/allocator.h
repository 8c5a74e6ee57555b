// The allocator set up for one short-lived command.
#pragma once

namespace pivrawf::allocator {

// Two heaps backed by huge pages, grown in large steps and never trimmed
// (see allocator.cc). Call once, first thing in main, before any other
// thread starts.
void tuneForOneCommand();

}  // namespace pivrawf::allocator
