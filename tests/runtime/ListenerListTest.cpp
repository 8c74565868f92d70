#include <gtest/gtest.h>

#include "runtime/IntHashTable.h"
#include "runtime/ListenerList.h"
#include "runtime/Trace.h"

using rt::Value;

namespace {
// A list of named recording listeners whose behaviour is given per test.
struct Walk {
  rt::ListPtr list = rt::newList();
  std::vector<std::string> log;
  std::vector<Value> fns;
  Value add(std::string name, std::function<void(const rt::ListPtr&)> extra = {}) {
    Value f(rt::fn([this, name, extra](const Value& a, const Value& l) {
      log.push_back(name);
      if (extra) extra(l.asList());
    }));
    fns.push_back(f);
    list->push(f);
    return f;
  }
  std::string run() {
    log.clear();
    rt::invokeListenerList(list, 1);
    std::string s;
    for (auto& n : log) s += n;
    return s;
  }
};
}  // namespace

TEST(ListenerWalk, RemovalsAndAdditionsDuringTheWalk) {
  {  // removing itself: the next one still runs, nobody twice
    Walk w;
    w.add("a");
    Value b = w.add("b", [&](auto& l) { l->remove(w.fns[1]); });
    w.add("c");
    EXPECT_EQ(w.run(), "abc");
    EXPECT_EQ(w.run(), "ac");
  }
  {  // appending: the new listener runs in the same walk
    Walk w;
    bool once = false;
    w.add("a", [&](auto& l) {
      if (!once) once = true, l->push(w.fns.back());
    });
    w.add("b");
    EXPECT_EQ(w.run(), "abb");
  }
  {  // removing an earlier entry: the one after the current is skipped
    Walk w;
    w.add("a");
    w.add("b", [&](auto& l) { l->remove(w.fns[0]); });
    w.add("c");
    EXPECT_EQ(w.run(), "ab");
  }
  {  // removing a later entry: it does not run
    Walk w;
    w.add("a", [&](auto& l) { l->remove(w.fns[2]); });
    w.add("b");
    w.add("c");
    EXPECT_EQ(w.run(), "ab");
  }
  {  // the same function twice runs twice
    Walk w;
    Value f = w.add("a");
    w.list->push(f);
    EXPECT_EQ(w.run(), "aa");
  }
}

TEST(ListenerWalk, TextErrorsAreTracedAndTheWalkGoesOn) {
  Walk w;
  w.add("a", [](auto&) { throw rt::ScriptError("boom"); });
  w.list->push(Value());  // a null entry
  w.add("b");
  rt::TraceCapture cap;
  EXPECT_EQ(w.run(), "ab");
  EXPECT_EQ(cap.messages(), (std::vector<std::string>{"boom", "Null Function Pointer"}));
  EXPECT_FALSE(cap.records()[0].file.empty());
}

TEST(ListenerWalk, OtherErrorsLeaveTheWalk) {
  Walk w;
  w.add("a", [](auto&) { throw std::logic_error("bad"); });
  w.add("b");
  EXPECT_THROW(w.run(), std::logic_error);
  EXPECT_EQ(w.log, std::vector<std::string>{"a"});
}

TEST(IntHashTable, KeepsInsertionOrderAndSurvivesRemovalInWalks) {
  rt::IntHashTable<std::string> t;
  for (int k : {5, 1, 9, 3}) t.set(k, std::to_string(k));
  t.set(1, "one");
  EXPECT_EQ(t.keys(), (std::vector<int>{5, 1, 9, 3}));
  EXPECT_EQ(t.get(1), "one");
  std::vector<int> seen;
  t.forEach([&](int k, const std::string&) {
    seen.push_back(k);
    if (k == 5) t.remove(5), t.remove(9), t.set(7, "7");
  });
  EXPECT_EQ(seen, (std::vector<int>{5, 1, 3, 7}));
  EXPECT_EQ(t.keys(), (std::vector<int>{1, 3, 7}));
  t.clear();
  EXPECT_TRUE(t.isEmpty());
  EXPECT_EQ(t.find(1), nullptr);
}

TEST(ListenerWalk, EveryValueReachesTheListenerThenTheList) {
  // Counts of values around the stack buffer of eight, through both walks: nothing is dropped.
  for (int n : {0, 1, 8, 9, 12}) {
    SCOPED_TRACE(n);
    rt::ListPtr list = rt::newList();
    std::vector<Value> seen;
    list->push(Value(rt::fn([&](rt::Args a) { seen.assign(a.begin(), a.end()); })));
    std::vector<Value> values;
    for (int i = 0; i < n; ++i) values.push_back(Value(i * 10));
    rt::walkListeners(list, rt::Args(values.data(), values.size()));
    ASSERT_EQ(seen.size(), static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i) EXPECT_EQ(seen[i].toInt(), i * 10);
    EXPECT_EQ(seen[n].asList(), list);
  }
  rt::ListPtr list = rt::newList();
  std::vector<Value> seen;
  list->push(Value(rt::fn([&](rt::Args a) { seen.assign(a.begin(), a.end()); })));
  rt::invokeListeners(list, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen[9].toInt(), 10);
  EXPECT_EQ(seen[10].asList(), list);
}
