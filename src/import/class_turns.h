// The classes of one rq_import run, each on one of a few threads: the
// writes of a district's classes wait on the disk one by one, and every
// class stands alone (its own lock, file and backup; the journal takes its
// own lock). The output keeps the file's order, and no class's text is
// held whole: a class in its turn says its lines as it goes, and only a
// few classes are worked on ahead of it.
#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "import/import_table.h"

namespace rq {

// What one class, or the whole run, did: its lines of output and its counts.
struct Tally {
  std::ostringstream text;
  size_t adds = 0, changes = 0, unchanged = 0, kept = 0, refused = 0;
  size_t written = 0, skipped = 0, created = 0;
  // Set for a class: hands its text so far to the output once the classes
  // before it are out (and waits till then).
  std::function<void(Tally&)> hand;

  void refusal(const Refusal& r) {
    text << "  refused: " << RefusalText(r) << "\n";
    ++refused;
  }
  void refusals(const std::vector<Refusal>& list) {
    for (const Refusal& r : list) refusal(r);
  }
  // Between batches of lines: a class's text past a bound goes out.
  void spill() {
    if (hand && text.tellp() > std::streamoff{1} << 18) hand(*this);
  }
  void add(const Tally& t) {
    adds += t.adds, changes += t.changes, unchanged += t.unchanged, kept += t.kept;
    refused += t.refused, written += t.written, skipped += t.skipped, created += t.created;
  }
};

template <typename Group, typename Work>
void ForEachClass(const std::vector<Group>& groups, std::ostream& out, Tally& total, Work work) {
  const size_t threads = std::max<size_t>(1, std::min<size_t>(8, std::thread::hardware_concurrency()));
  // Classes begun ahead of the one whose lines go out: their texts wait whole.
  const size_t ahead = 4 * threads;
  std::vector<std::unique_ptr<Tally>> done(groups.size());
  std::atomic<size_t> next{0};
  size_t shown = 0;  // the class whose lines go out now
  std::mutex m;
  std::condition_variable changed;
  auto worker = [&] {
    for (size_t i; (i = next.fetch_add(1)) < groups.size();) {
      {
        std::unique_lock<std::mutex> hold(m);
        changed.wait(hold, [&] { return i < shown + ahead; });
      }
      auto t = std::make_unique<Tally>();
      t->hand = [&, i](Tally& mine) {
        {
          std::unique_lock<std::mutex> hold(m);
          changed.wait(hold, [&] { return shown == i; });
        }
        // The output waits for this class to be done: the stream is this
        // class's alone now.
        out << mine.text.str();
        mine.text = std::ostringstream();
      };
      work(groups[i], *t);
      std::lock_guard<std::mutex> hold(m);
      done[i] = std::move(t);
      changed.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads && t < groups.size(); ++t) pool.emplace_back(worker);
  std::thread last(worker);
  for (size_t i = 0; i < groups.size(); ++i) {
    std::unique_ptr<Tally> t;
    {
      std::unique_lock<std::mutex> hold(m);
      changed.wait(hold, [&] { return done[i] != nullptr; });
      t = std::move(done[i]);
    }
    out << t->text.str();
    total.add(*t);
    t.reset();
    std::lock_guard<std::mutex> hold(m);
    ++shown;
    changed.notify_all();
  }
  last.join();
  for (std::thread& t : pool) t.join();
}

}  // namespace rq
