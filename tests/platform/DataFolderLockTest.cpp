/*
 * Takes the lock on a data folder from one process and from two, and checks who is told what. The
 * lock belongs to the object that took it, so a second object is refused even in the same process,
 * and it is free again once its holder is destroyed or its process ends. Each test works in its
 * own temporary folder.
 */
#include "platform/DataFolderLock.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace Vexo {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheSecondLearnsWhoHoldsIt) {
    Testing::TempFolder folder("vexo-lock");
    {
        DataFolderLock first(folder.path().string());
        ASSERT_EQ(first.GetState(), DataFolderLock::State::Held);
        EXPECT_EQ(first.Path(), folder / "vexo.lock");
        DataFolderLock second(folder.path().string());
        EXPECT_EQ(second.GetState(), DataFolderLock::State::HeldByOther);
        EXPECT_EQ(second.OwnerProcess(), static_cast<long>(getpid()));
    }
    // Released with its holder.
    EXPECT_TRUE(DataFolderLock(folder.path().string()).IsHeld());
}

TEST(DataFolderLock, AnotherProcessIsRefusedUntilItsHolderEnds) {
    Testing::TempFolder folder("vexo-lock");
    // Two one-way pipes keep the processes in step: the child reports on ready, and the parent
    // lets it go on release.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(folder.path().string());
        const char state = lock.IsHeld() ? 'y' : 'n';
        if (write(ready[1], &state, 1) != 1) _exit(2);
        char go;
        if (read(release[0], &go, 1) != 1) _exit(2);
        _exit(0); // no destructor runs: the system drops the lock with the process
    }
    char state = 0;
    // This read blocks until the child has tried the lock, so the parent's attempt cannot come
    // first.
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'y');
    {
        DataFolderLock lock(folder.path().string());
        EXPECT_EQ(lock.GetState(), DataFolderLock::State::HeldByOther);
        EXPECT_EQ(lock.OwnerProcess(), static_cast<long>(child));
    }
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    // Waiting for the child to end comes before the last attempt, as the lock is held until then.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(DataFolderLock(folder.path().string()).IsHeld());
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST(DataFolderLock, AFolderThatCannotHoldALockFileIsReportedNotHeld) {
    Testing::TempFolder folder("vexo-lock");
    // The folder itself does not exist, so there is nowhere to put the lock file.
    DataFolderLock lock((folder / "missing/sub"));
    EXPECT_EQ(lock.GetState(), DataFolderLock::State::Unavailable);
    EXPECT_FALSE(lock.Reason().empty());
}

} // namespace
} // namespace Vexo
