// A named pipe for a test, and a writer that opens its other end after a
// while, so that a reader that waits for one is let go instead of waiting
// for ever: Opened() says whether the reader had to be let go.
#pragma once
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TestFifo {
public:
    explicit TestFifo(const QString& path) : path_(path.toStdString())
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        writer_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
            // A reader blocked in its open: the open of this end lets it go
            // (it then reads the end of the file at once).
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened_ = true;
                ::close(fd);
            }
        });
    }
    ~TestFifo()
    {
        Finished();
        writer_.join();
        ::unlink(path_.c_str());
    }
    bool Made() const { return made_; }
    // The reading under test is over; the writer is no longer needed.
    void Finished()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        done_.notify_all();
    }
    bool Opened() const { return opened_; }

private:
    std::string path_;
    bool made_ = false;
    std::atomic<bool> opened_{false};
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread writer_;
};
