// Worker processes that write worksheets, and the messages between them and the parent.
#include "convert/worksheet_processes.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include "convert/batch_workers.h"

namespace {

// A message is its length in 8 bytes and then its bytes: numbers as 8 bytes, texts as
// their length and their bytes. A descriptor that goes with it rides on its first byte.
class MessageWriter {
 public:
  MessageWriter& Number(std::uint64_t value) {
    for (int shift = 0; shift < 64; shift += 8)
      bytes_ += static_cast<char>((value >> shift) & 0xff);
    return *this;
  }
  MessageWriter& Text(const std::string& text) {
    Number(text.size());
    bytes_ += text;
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class MessageReader {
 public:
  explicit MessageReader(const std::string& bytes) : bytes_(bytes) {}
  bool Number(std::uint64_t& value) {
    if (bytes_.size() - at_ < 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i)
      value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)])}
               << (8 * i);
    at_ += 8;
    return true;
  }
  template <typename Integer>
  bool Number(Integer& value) {
    std::uint64_t number = 0;
    if (!Number(number)) return false;
    value = static_cast<Integer>(number);
    return true;
  }
  bool Text(std::string& text) {
    std::uint64_t size = 0;
    if (!Number(size) || size > bytes_.size() - at_) return false;
    text = bytes_.substr(at_, size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

constexpr std::size_t kLengthBytes = 8;

bool SendAll(int socket, const char* bytes, std::size_t size, int fd) {
  while (size > 0) {
    iovec piece{const_cast<char*>(bytes), size};
    msghdr message{};
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      cmsghdr* header = CMSG_FIRSTHDR(&message);
      header->cmsg_level = SOL_SOCKET;
      header->cmsg_type = SCM_RIGHTS;
      header->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    }
    const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    fd = -1;  // gone with the first byte
    bytes += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Reads exactly size bytes; a descriptor that comes with them goes into fd.
bool ReceiveAll(int socket, char* bytes, std::size_t size, int& fd) {
  while (size > 0) {
    iovec piece{bytes, size};
    msghdr message{};
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
      if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
        int received = -1;
        std::memcpy(&received, CMSG_DATA(header), sizeof received);
        if (fd >= 0) ::close(fd);
        fd = received;
      }
    }
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool SendMessage(int socket, const std::string& bytes, int fd) {
  MessageWriter length;
  length.Number(bytes.size());
  return SendAll(socket, length.Bytes().data(), kLengthBytes, fd) &&
         SendAll(socket, bytes.data(), bytes.size(), -1);
}

// False at the end of the channel or on a broken message; fd is -1 unless a descriptor
// came with it.
bool ReceiveMessage(int socket, std::string& bytes, int& fd) {
  fd = -1;
  std::string length(kLengthBytes, '\0');
  std::uint64_t size = 0;
  if (!ReceiveAll(socket, length.data(), kLengthBytes, fd) || !MessageReader(length).Number(size)) {
    if (fd >= 0) ::close(fd);
    fd = -1;
    return false;
  }
  bytes.assign(size, '\0');
  if (ReceiveAll(socket, bytes.data(), size, fd)) return true;
  if (fd >= 0) ::close(fd);
  fd = -1;
  return false;
}

std::string EncodeOrder(const SheetOrder& order) {
  MessageWriter message;
  message.Text(order.outputPath).Text(order.inputPath).Number(order.inputIndex);
  message.Number(order.positions).Number(order.diagrams);
  message.Number(static_cast<std::uint64_t>(order.cellColumns));
  message.Number(static_cast<std::uint64_t>(order.cellRows));
  message.Text(order.fontPath).Number(order.answers.size());
  for (const std::string& answer : order.answers) message.Text(answer);
  return message.Bytes();
}

bool DecodeOrder(const std::string& bytes, SheetOrder& order) {
  MessageReader message(bytes);
  std::size_t answers = 0;
  if (!message.Text(order.outputPath) || !message.Text(order.inputPath) ||
      !message.Number(order.inputIndex) || !message.Number(order.positions) ||
      !message.Number(order.diagrams) || !message.Number(order.cellColumns) ||
      !message.Number(order.cellRows) || !message.Text(order.fontPath) || !message.Number(answers))
    return false;
  order.answers.clear();
  for (std::size_t i = 0; i < answers; ++i) {
    std::string answer;
    if (!message.Text(answer)) return false;
    order.answers.push_back(std::move(answer));
  }
  return message.AtEnd();
}

std::string EncodeResult(const SheetResult& result, const PendingFile::Parts& pending) {
  MessageWriter message;
  message.Text(result.error).Text(result.unsyncedFolder).Number(result.stopped ? 1 : 0);
  message.Number(pending.fd >= 0 ? 1 : 0).Text(pending.path).Text(pending.folder);
  message.Text(pending.temp).Number(pending.replaces ? 1 : 0);
  return message.Bytes();
}

// Takes fd over: it becomes the result's pending file, or is closed.
bool DecodeResult(const std::string& bytes, int fd, SheetResult& result) {
  MessageReader message(bytes);
  std::uint64_t stopped = 0;
  std::uint64_t waiting = 0;
  std::uint64_t replaces = 0;
  PendingFile::Parts parts;
  const bool read = message.Text(result.error) && message.Text(result.unsyncedFolder) &&
                    message.Number(stopped) && message.Number(waiting) &&
                    message.Text(parts.path) && message.Text(parts.folder) &&
                    message.Text(parts.temp) && message.Number(replaces) && message.AtEnd();
  if (!read || (waiting != 0) != (fd >= 0)) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  result.stopped = stopped != 0;
  if (fd >= 0)
    result.pending = PendingFile(fd, parts.path, parts.folder, parts.temp, replaces != 0);
  return true;
}

bool HasOneThread() {
  std::error_code error;
  std::size_t threads = 0;
  for (std::filesystem::directory_iterator task("/proc/self/task", error), end;
       !error && task != end; task.increment(error))
    ++threads;
  return !error && threads == 1;
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "killed by signal " + std::to_string(signal) + " (" + ::strsignal(signal) + ")";
  }
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

}  // namespace

void WorksheetProcesses::Start(std::size_t count) {
  if (count < 2 || !workers_.empty() || IsWorker() || !HasOneThread()) return;
  // What is buffered would otherwise be written by every worker too.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t parent = ::getpid();
  workers_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) break;
    const pid_t pid = ::fork();
    if (pid < 0) {
      ::close(ends[0]);
      ::close(ends[1]);
      break;
    }
    if (pid == 0) {
      // A worker left without its parent would hold no one's work; it goes with it.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(1);
      ::signal(SIGINT, SIG_IGN);
      ::signal(SIGTERM, SIG_IGN);
      // The other workers' channels are the parent's: holding them would keep those
      // workers from seeing the parent close them.
      for (const Worker& worker : workers_) ::close(worker.socket);
      workers_.clear();
      ::close(ends[0]);
      parent_ = ends[1];
      return;
    }
    ::close(ends[1]);
    workers_.push_back({pid, ends[0]});
  }
  // One worker would only add a process to what the parent's own thread does.
  if (workers_.size() == 1) {
    ::close(workers_.front().socket);
    int status = 0;
    while (::waitpid(workers_.front().pid, &status, 0) < 0 && errno == EINTR) {
    }
    workers_.clear();
  }
}

void WorksheetProcesses::Finish() {
  std::lock_guard lock(mutex_);
  for (Worker& worker : workers_) {
    if (worker.gone || worker.closed) continue;
    ::close(worker.socket);
    worker.closed = true;
  }
}

WorksheetProcesses::~WorksheetProcesses() {
  if (IsWorker()) {
    ::close(parent_);
    return;
  }
  Finish();
  for (Worker& worker : workers_) {
    if (worker.gone) continue;
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
}

// Called for a worker that failed to answer: makes sure it has ended, and says how.
std::string WorksheetProcesses::Retire(Worker& worker) {
  {
    std::lock_guard lock(mutex_);
    ::close(worker.socket);
    worker.closed = true;
  }
  ::kill(worker.pid, SIGKILL);  // when it is still there, its channel is broken anyway
  int status = 0;
  while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard lock(mutex_);
    worker.gone = true;
    worker.busy = false;
  }
  idle_.notify_all();
  return HowItEnded(status);
}

std::optional<SheetResult> WorksheetProcesses::Write(const SheetOrder& order) {
  Worker* chosen = nullptr;
  {
    std::unique_lock lock(mutex_);
    for (;;) {
      bool anyLeft = false;
      for (Worker& worker : workers_) {
        if (worker.gone || worker.closed) continue;
        anyLeft = true;
        if (!worker.busy) {
          chosen = &worker;
          break;
        }
      }
      if (chosen != nullptr) break;
      if (!anyLeft) return std::nullopt;
      idle_.wait(lock);
    }
    chosen->busy = true;
  }
  SheetResult result;
  std::string answer;
  int fd = -1;
  if (!SendMessage(chosen->socket, EncodeOrder(order), -1) ||
      !ReceiveMessage(chosen->socket, answer, fd) || !DecodeResult(answer, fd, result)) {
    SheetResult failed;
    failed.error = "the worker process writing it ended before it was written: " + Retire(*chosen);
    return failed;
  }
  {
    std::lock_guard lock(mutex_);
    chosen->busy = false;
  }
  idle_.notify_one();
  return result;
}

void WorksheetProcesses::Serve(const Writer& write) {
  std::string request;
  int fd = -1;
  while (ReceiveMessage(parent_, request, fd)) {
    if (fd >= 0) ::close(fd);
    SheetOrder order;
    if (!DecodeOrder(request, order)) break;
    SheetResult result = write(order);
    const PendingFile::Parts pending = result.pending.Release();
    const bool sent = SendMessage(parent_, EncodeResult(result, pending), pending.fd);
    if (pending.fd >= 0) ::close(pending.fd);
    if (!sent && !pending.temp.empty()) ::unlink(pending.temp.c_str());
    if (!sent) break;
  }
  // The worker's state is the parent's copy and its own toolkit: nothing of it needs
  // taking down, and nothing of the parent's may be flushed or written a second time.
  ::_exit(0);
}

std::size_t WorksheetProcessCount(const ConvertOptions& options) {
  if (options.action != CommandAction::Convert || options.format != OutputFormat::Pdf ||
      !options.output.empty())
    return 0;
  const std::size_t sheets = options.inputs.size() + (options.fens.empty() ? 0 : 1);
  const std::size_t workers = std::max<std::size_t>(BatchWorkers(options.jobs), 1);
  // As few as write the sheets in as many rounds as all of them would: each worker costs
  // a fork and a toolkit of its own, and 16 sheets on 15 workers take two rounds, as on 8.
  const std::size_t rounds = (sheets + workers - 1) / workers;
  const std::size_t count = rounds == 0 ? 0 : (sheets + rounds - 1) / rounds;
  return count >= 2 ? count : 0;
}
