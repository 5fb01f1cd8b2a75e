/*
 * Mails are queued under a mutex and sent one at a time by a single worker thread, each through a
 * fresh libcurl handle. SendAsync pushes a job and wakes Run, which pops it, has Send build and
 * perform the SMTP transfer, then hands the result to the job's callback on the worker thread. The
 * destructor waits for the queue to drain, raises the stop flag that both Run and the progress
 * callback read, and joins the worker.
 */
#include "platform/net/curl_mail_sender.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "platform/app/wall_clock.h"
#include "platform/net/curl_global.h"
#include "platform/net/mail_headers.h"

namespace net {
namespace {

// Text lines end in CRLF on the wire, whatever the text had.
std::string CrlfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      // Skipping the LF keeps an existing CRLF one break: "a\r\nb" stays as it is, while "a\rb"
      // and "a\nb" both become "a\r\nb".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Everything one send holds on to, released together.
struct Transfer {
  CURL* easy = nullptr;
  CURLU* url = nullptr;
  curl_mime* mime = nullptr;
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  // The easy handle goes first because it still refers to the lists, the MIME tree and the URL,
  // which libcurl does not copy. Freeing a null list or MIME tree does nothing, so an early return
  // from Send may leave them unset.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_mime_free(mime);
    curl_slist_free_all(recipients);
    curl_slist_free_all(headers);
    if (url) curl_url_cleanup(url);
  }
};

}  // namespace

// `mutex` guards `queue` and `sending`; `options` is set before the worker exists and only read
// afterwards.
struct CurlMailSender::Impl {
  struct Job {
    MailServer server;
    MailMessage message;
    std::string token;
    Callback done;
  };

  Options options;
  mutable std::mutex mutex;
  std::condition_variable wake;
  // Told whenever a send ends, for the grace at shutdown.
  std::condition_variable idle;
  std::deque<Job> queue;
  bool sending = false;
  // Atomic because Progress reads it in the middle of a transfer, without the mutex.
  std::atomic<bool> stop{false};
  std::thread worker;

  static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: the sender is going away.
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
  }

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stop.load() || !queue.empty(); });
        // Stop wins over a queue that still holds mails; those are reported as cancelled below.
        if (stop.load()) break;
        job = std::move(queue.front());
        queue.pop_front();
        // Set under the same lock as the pop, so pending() and the destructor never find the mail
        // in neither place.
        sending = true;
      }
      const MailResult result = Send(job);
      // Runs without the mutex, so the callback may call SendAsync or pending(); the latter still
      // counts this mail.
      if (job.done) job.done(result);
      {
        std::lock_guard lock(mutex);
        sending = false;
      }
      idle.notify_all();
    }
    std::deque<Job> left;
    {
      std::lock_guard lock(mutex);
      left.swap(queue);
    }
    for (Job& job : left)
      if (job.done) job.done(MailResult{job.token, true, {}});
  }

  // A result that is not cancelled and has an empty error means the mail was accepted.
  MailResult Send(const Job& job) {
    MailResult result{job.token, false, {}};
    std::string why;
    const auto lines = MailHeaders(job.message, MailDate(engine::SystemWallClock().UnixSeconds()), &why);
    if (!lines) {
      result.error = "the mail was not sent: " + why;
      return result;
    }
    Transfer t;
    t.easy = curl_easy_init();
    t.url = curl_url();
    if (!t.easy || !t.url) {
      result.error = "the mail could not be prepared (libcurl)";
      return result;
    }
    const MailServer& s = job.server;
    // An IPv6 address goes in brackets; the parser refuses anything that is not a host name.
    const std::string host =
        s.host.find(':') != std::string::npos && s.host.front() != '[' ? "[" + s.host + "]" : s.host;
    if (s.port < 1 || s.port > 65535 ||
        curl_url_set(t.url, CURLUPART_SCHEME, s.implicitTls ? "smtps" : "smtp", 0) ||
        curl_url_set(t.url, CURLUPART_HOST, host.c_str(), 0) ||
        curl_url_set(t.url, CURLUPART_PORT, std::to_string(s.port).c_str(), 0)) {
      result.error = "the mail server's host name or port is not valid";
      return result;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_CURLU, t.url);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for timeouts, which would be unsafe beside other threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, CURLPROTO_SMTP | CURLPROTO_SMTPS);
#endif
    // Encrypted or not at all: STARTTLS must succeed before anything else is said.
    curl_easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names this host; the check above covers only its chain of
    // trust.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, s.caFile.c_str());
    if (!s.user.empty()) {
      curl_easy_setopt(e, CURLOPT_USERNAME, s.user.c_str());
      curl_easy_setopt(e, CURLOPT_PASSWORD, s.password.c_str());
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Progress is off by default, and without this line Progress() would never be called to see
    // `stop`.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Impl::Progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &stop);

    const std::string from = "<" + job.message.fromAddress + ">";
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.c_str());
    t.recipients = curl_slist_append(nullptr, ("<" + job.message.toAddress + ">").c_str());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, t.recipients);
    for (const std::string& line : *lines) {
      curl_slist* next = curl_slist_append(t.headers, line.c_str());
      if (!next) {
        result.error = "the mail could not be prepared (out of memory)";
        return result;
      }
      // Appending returns the list's head, or null with the old list intact, so `t.headers` always
      // owns what was built.
      t.headers = next;
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    t.mime = curl_mime_init(e);
    curl_mimepart* part = curl_mime_addpart(t.mime);
    const std::string body = CrlfLines(job.message.body);
    curl_mime_data(part, body.data(), body.size());
    curl_mime_type(part, "text/plain; charset=UTF-8");
    curl_mime_encoder(part, "quoted-printable");
    curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);

    const CURLcode code = curl_easy_perform(e);
    if (code == CURLE_ABORTED_BY_CALLBACK) {
      result.cancelled = true;
    } else if (code != CURLE_OK) {
      // The buffer stays empty when libcurl has no detail to add; the code's general text serves
      // then.
      result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
  }
};

CurlMailSender::CurlMailSender() : CurlMailSender(Options{}) {}

CurlMailSender::CurlMailSender(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
}

CurlMailSender::~CurlMailSender() {
  {
    std::unique_lock lock(impl_->mutex);
    // Waiting releases the mutex, so the worker can go on; it ends early once nothing is queued or
    // being sent.
    impl_->idle.wait_for(lock, std::chrono::milliseconds(impl_->options.shutdownGraceMs),
                         [this] { return impl_->queue.empty() && !impl_->sending; });
    // Changed under the mutex so the worker cannot miss the wake between testing its condition and
    // going to sleep.
    impl_->stop = true;
  }
  impl_->wake.notify_all();
  // There is no thread to join if no mail was ever queued. The destructor must not run inside a
  // callback, where the worker would join itself.
  if (impl_->worker.joinable()) impl_->worker.join();
}

void CurlMailSender::SendAsync(MailServer server, MailMessage message, std::string token, Callback done) {
  Impl& im = *impl_;
  {
    std::lock_guard lock(im.mutex);
    im.queue.push_back({std::move(server), std::move(message), std::move(token), std::move(done)});
    // libcurl is loaded with the first mail, not before.
    if (!im.worker.joinable()) {
      InitCurlOnce();
      // The new thread blocks on the mutex held here until the job is in place and the lock is
      // released.
      im.worker = std::thread([&im] { im.Run(); });
    }
  }
  im.wake.notify_one();
}

std::size_t CurlMailSender::pending() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->queue.size() + (impl_->sending ? 1 : 0);
}

}  // namespace net
