#pragma once
// Field: the handle of one behaviour field, taken from the member that its class's ScriptClass declaration binds
// (`.attr`, `.attrAs` or `.field`). `a->getValue(orlinth::field<&Design_43_43_PiratesShips::_IsBOSS>)` reads the
// "Pirates Ships" behaviour's field by the name it is registered under, as getValue("Pirates Ships", "_IsBOSS")
// does; a misspelt member does not compile. A handle whose member the declaration binds to no field is traced
// where it is used and reads nothing; fieldHandles() lists every handle the program holds, for the test of them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orlinth {

// What a handle names: the behaviour (its class's display name), the registered field, and the member as the
// compiler writes it ("scripts::Design_43_43_PiratesShips::_IsBOSS"). Behaviour and field are empty for a member
// bound to no field.
struct FieldNames {
  std::string behavior, field, member;
};

class Field {
public:
  using Resolve = const FieldNames& (*)();
  constexpr explicit Field(Resolve resolve) : resolve_(resolve) {}

  const std::string& behavior() const { return resolve_().behavior; }
  const std::string& name() const { return resolve_().field; }
  const FieldNames& names() const { return resolve_(); }
  // The declaration binds the member to a field of a named behaviour; when not, traces
  // "Warning: no field is bound to - <member>" the first time.
  bool bound() const;

private:
  Resolve resolve_;
};

namespace detail {

template <class>
struct MemberOf;
template <class T, class F>
struct MemberOf<F T::*> {
  using Class = T;
  using Type = F;
};

// The fields that ScriptClass<T> binds to members of T of type F.
template <class T, class F>
std::vector<std::pair<F T::*, std::string>>& boundFields() {
  static std::vector<std::pair<F T::*, std::string>> fields;
  return fields;
}
template <class T, class F>
void bindField(F T::*member, const std::string& name) {
  boundFields<T, F>().emplace_back(member, name);
}

// The display name that a registered class declares; empty for none.
std::string behaviorNameOf(const std::string& className);
// The member named in the signature text of FieldOf<M>::names ("... M = &scripts::X::_y]").
std::string memberIn(std::string_view signature);
bool noteHandle(Field::Resolve resolve);

template <auto M>
struct FieldOf {
  using T = typename MemberOf<decltype(M)>::Class;
  using F = typename MemberOf<decltype(M)>::Type;

  static const FieldNames& names() {
    (void)noted;
    static const FieldNames resolved = [](const char* signature) {
      FieldNames n;
      n.member = memberIn(signature);
      for (const auto& [member, name] : boundFields<T, F>())
        if (member == M) {
          n.behavior = behaviorNameOf(T::className());
          if (!n.behavior.empty()) n.field = name;
          break;
        }
      if (n.field.empty()) n.behavior.clear();
      return n;
    }(__PRETTY_FUNCTION__);
    return resolved;
  }
  static inline const bool noted = noteHandle(&names);
};

}  // namespace detail

// The handle of the field bound to the member M (`&Class::_member`).
template <auto M>
inline constexpr Field field{&detail::FieldOf<M>::names};

// Every field handle the program holds (test support).
std::vector<Field> fieldHandles();

}  // namespace orlinth
