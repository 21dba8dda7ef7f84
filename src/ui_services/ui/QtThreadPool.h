// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The toolkit converts, scales and paints large images on the threads of its global pool and
// waits for them; a pool thread the system refuses is never run, and the painting then waits for
// ever. So the pool gets its threads once, at the start, sized like every worker of the program
// (WorkerThreads), and keeps them: it never has to start one later, when the table may have taken
// the address space. Call once the application object exists, before the first window shows.
void PrepareQtThreadPool();
