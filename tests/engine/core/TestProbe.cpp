/*
 * Turns the hook calls a component receives into lines of text. Each hook ends in Note, which
 * appends to one static journal and then calls react, if set. The registration at the end binds
 * the names by which fields and operations are reached.
 */
#include "tests/engine/core/TestProbe.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"

namespace core_test {

std::vector<std::string>& TestProbe::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> TestProbe::LifecycleJournal() {
  std::vector<std::string> out;
  for (const std::string& line : Journal()) {
    // Without a dot rfind gives npos, and npos + 1 wraps to 0, so the whole line is compared.
    const std::string hook = line.substr(line.rfind('.') + 1);
    if (line.rfind("--", 0) == 0 || hook == "Awake" || hook == "OnEnable" || hook == "Start" ||
        hook == "OnDisable" || hook == "OnDestroy")
      out.push_back(line);
  }
  return out;
}

void TestProbe::Awake() {
  // Taken before Note, because react runs inside it and may change peer.
  peerSetAtAwake = static_cast<bool>(peer);
  Note("Awake");
  if (!loadOnAwake.empty()) engine().System<eng::SceneManager>().LoadScene(loadOnAwake);
}

void TestProbe::Note(const std::string& hook) {
  Journal().push_back((label.empty() ? gameObject().name : label) + "." + hook);
  if (react) react(*this, hook);
}

ENG_REGISTER_COMPONENT(TestProbe, "TestProbe") {
  t.base<eng::Behaviour>();
  t.field("label", &TestProbe::label);
  t.field("peer", &TestProbe::peer);
  t.field("loadOnAwake", &TestProbe::loadOnAwake);
  t.op("Ping", &TestProbe::Ping);
  t.op("RingBell", &TestProbe::Ping);  // a registered name that differs from the method's
  t.op("Take", &TestProbe::Take);
}

}  // namespace core_test
