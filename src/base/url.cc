/*
 * Splits a URL string into decoded fields, puts it back together, and converts query strings to
 * and from key/value maps. Parse cuts off the fragment, then parse peels scheme, query, authority
 * and path from the rest in that order, and each piece is decoded by unescape under the Mode of
 * its part. String runs the other way through escape. Both directions consult shouldEscape, so a
 * change there affects what is accepted as well as what is written. Decoding loses the original
 * spelling, so RawPath and RawFragment keep it when default escaping would not reproduce it.
 */
#include "base/url.h"

#include "base/format.h"
#include "base/strings.h"

namespace pivrawf::url {

namespace {

// Digits are upper case, so input with lower-case escapes differs from the default encoding:
// "/%c3" re-encodes as "/%C3", and setPath therefore keeps the original in RawPath.
constexpr char kUpperHex[] = "0123456789ABCDEF";

// The part of a URL being handled; it decides which bytes may stay literal and whether '+' means a
// space.
enum class Mode { kPath, kPathSegment, kHost, kZone, kUserPassword, kQueryComponent, kFragment };

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Expects a digit that isHex accepted; any other character falls through to the last line and
// gives a meaningless value.
unsigned char unhex(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
  return static_cast<unsigned char>(c - 'A' + 10);
}

Error escapeError(std::string_view s) {
  return Error::withPayload(EscapeError{std::string(s)}, "invalid URL escape " + str::quote(s));
}

Error invalidHostError(std::string_view s) {
  return Error::withPayload(InvalidHostError{std::string(s)}, "invalid character " + str::quote(s) + " in host name");
}

// Whether byte c must be escaped in the given part of a URL (RFC 3986 with
// Go's historical deviations).
bool shouldEscape(unsigned char c, Mode mode) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return false;
  // These delimiters stay literal in a host. Escaping '<' as "%3C" would produce text that
  // unescape refuses in kHost mode, because only "%25" and non-ASCII bytes may be escaped there.
  if (mode == Mode::kHost || mode == Mode::kZone) {
    switch (c) {
      case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
      case ';': case '=': case ':': case '[': case ']': case '<': case '>': case '"':
        return false;
      default:
        break;
    }
  }
  switch (c) {
    case '-': case '_': case '.': case '~':
      return false;
    case '$': case '&': case '+': case ',': case '/': case ':': case ';': case '=': case '?': case '@':
      // Reserved characters are escaped only where they would end or split the part: '?' in a path
      // would start the query, and ':' in a user name would start the password. Host and zone
      // modes leave the switch, so '/', '?' and '@' are escaped for them.
      switch (mode) {
        case Mode::kPath:
          return c == '?';
        case Mode::kPathSegment:
          return c == '/' || c == ';' || c == ',' || c == '?';
        case Mode::kUserPassword:
          return c == '@' || c == '/' || c == '?' || c == ':';
        case Mode::kQueryComponent:
          return true;
        case Mode::kFragment:
          return false;
        default:
          break;
      }
      break;
    default:
      break;
  }
  if (mode == Mode::kFragment) {
    switch (c) {
      case '!': case '(': case ')': case '*':
        return false;
      default:
        break;
    }
  }
  return true;
}

// Works in two passes: the first validates every escape and counts them, the second decodes
// without further checks. Nothing is returned from a partly decoded string.
Result<std::string> unescape(std::string_view s, Mode mode) {
  size_t n = 0;
  bool hasPlus = false;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '%') {
      ++n;
      // The length test comes first so that the two digit reads stay in bounds. For a truncated
      // escape such as "%4", substr clamps and the error quotes just what is there.
      if (i + 2 >= s.size() || !isHex(s[i + 1]) || !isHex(s[i + 2])) {
        return fail(escapeError(s.substr(i, 3)));
      }
      // Hosts may only escape non-ASCII bytes, except "%25" which starts an
      // IPv6 zone identifier.
      if (mode == Mode::kHost && unhex(s[i + 1]) < 8 && s.substr(i, 3) != "%25") {
        return fail(escapeError(s.substr(i, 3)));
      }
      // A zone may escape '%' and space, plus bytes that could stand literally in a host.
      // Something like "%2F" is refused, since '/' has to be escaped in a host.
      if (mode == Mode::kZone) {
        unsigned char v = static_cast<unsigned char>(unhex(s[i + 1]) << 4 | unhex(s[i + 2]));
        if (s.substr(i, 3) != "%25" && v != ' ' && shouldEscape(v, Mode::kHost)) {
          return fail(escapeError(s.substr(i, 3)));
        }
      }
      i += 3;
    } else if (c == '+') {
      hasPlus = mode == Mode::kQueryComponent;
      ++i;
    } else {
      auto b = static_cast<unsigned char>(c);
      // Raw non-ASCII bytes pass in a host or zone; the check is for ASCII bytes that would need
      // escaping, such as a space.
      if ((mode == Mode::kHost || mode == Mode::kZone) && b < 0x80 && shouldEscape(b, mode)) {
        return fail(invalidHostError(s.substr(i, 1)));
      }
      ++i;
    }
  }
  // With no escape and no '+' to turn into a space, the input is already its decoded form.
  if (n == 0 && !hasPlus) return std::string(s);
  std::string t;
  // Each escape shrinks three bytes to one, so this is the exact result size: "a%20b" has 5 bytes
  // and one escape, giving 3.
  t.reserve(s.size() - 2 * n);
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      t.push_back(static_cast<char>(unhex(s[i + 1]) << 4 | unhex(s[i + 2])));
      i += 2;
    } else if (c == '+') {
      t.push_back(mode == Mode::kQueryComponent ? ' ' : '+');
    } else {
      t.push_back(c);
    }
  }
  return t;
}

std::string escape(std::string_view s, Mode mode) {
  bool any = false;
  for (char c : s) {
    if (shouldEscape(static_cast<unsigned char>(c), mode)) {
      any = true;
      break;
    }
  }
  if (!any) return std::string(s);
  std::string t;
  t.reserve(s.size() + 16);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    // Must precede the general case, because shouldEscape is also true for a space and would yield
    // "%20" instead of '+'.
    if (c == ' ' && mode == Mode::kQueryComponent) {
      t.push_back('+');
    } else if (shouldEscape(c, mode)) {
      t.push_back('%');
      t.push_back(kUpperHex[c >> 4]);
      t.push_back(kUpperHex[c & 15]);
    } else {
      t.push_back(ch);
    }
  }
  return t;
}

// A valid encoded path or fragment holds no byte that would need escaping.
bool validEncoded(std::string_view s, Mode mode) {
  for (char ch : s) {
    // These are accepted even where escape would encode them, so a path written as "/a*b" keeps
    // its '*' rather than becoming "/a%2Ab". '%' passes without a look at its digits; callers run
    // unescape afterwards for that.
    switch (ch) {
      case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
      case ';': case '=': case ':': case '@': case '[': case ']': case '%':
        break;
      default:
        if (shouldEscape(static_cast<unsigned char>(ch), mode)) return false;
    }
  }
  return true;
}

// Empty, or ":" followed by digits only.
bool validOptionalPort(std::string_view port) {
  if (port.empty()) return true;
  if (port[0] != ':') return false;
  for (char c : port.substr(1)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool validUserinfo(std::string_view s) {
  // Go ranges over runes; every non-ASCII rune is refused, so checking
  // bytes gives the same answer.
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) continue;
    // '%' is allowed because this runs before decoding, and '@' because parseAuthority splits at
    // the last one, leaving earlier ones in the user info.
    switch (c) {
      case '-': case '.': case '_': case ':': case '~': case '!': case '$': case '&': case '\'':
      case '(': case ')': case '*': case '+': case ',': case ';': case '=': case '%': case '@':
        continue;
      default:
        return false;
    }
  }
  return true;
}

bool containsCTLByte(std::string_view s) {
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c < ' ' || c == 0x7f) return true;
  }
  return false;
}

// Both members are views into the string given to getScheme and are valid only as long as that
// string is.
struct SchemeSplit {
  std::string_view scheme;
  std::string_view rest;
};

// A leading scheme ([a-zA-Z][a-zA-Z0-9+.-]*:), if there is one.
Result<SchemeSplit> getScheme(std::string_view raw) {
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) continue;
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
      // A scheme cannot start with a digit or sign, so "1a:b" is returned whole as the rest; parse
      // then rejects it for the colon in its first segment.
      if (i == 0) return SchemeSplit{{}, raw};
      continue;
    }
    if (c == ':') {
      if (i == 0) return fail(Error("missing protocol scheme"));
      return SchemeSplit{raw.substr(0, i), raw.substr(i + 1)};
    }
    // Any other character before a colon, as the '/' in "a/b:c", means there is no scheme.
    return SchemeSplit{{}, raw};
  }
  return SchemeSplit{{}, raw};
}

// Checks the port while the text is still encoded, then decodes. The port stays part of the
// returned host.
Result<std::string> parseHost(std::string_view host) {
  if (!host.empty() && host[0] == '[') {
    size_t i = host.rfind(']');
    if (i == std::string_view::npos) return fail(Error("missing ']' in host"));
    std::string_view colonPort = host.substr(i + 1);
    if (!validOptionalPort(colonPort)) return fail(errorf("invalid port %q after host", colonPort));
    // The zone needs looser decoding than the address, so the text is cut in three:
    // "[fe80::1%25en0]:80" becomes "[fe80::1", "%25en0" and "]:80", which decode and join to
    // "[fe80::1%en0]:80".
    size_t zone = host.substr(0, i).find("%25");
    if (zone != std::string_view::npos) {
      auto h1 = unescape(host.substr(0, zone), Mode::kHost);
      if (!h1) return h1;
      auto h2 = unescape(host.substr(zone, i - zone), Mode::kZone);
      if (!h2) return h2;
      auto h3 = unescape(host.substr(i), Mode::kHost);
      if (!h3) return h3;
      return *h1 + *h2 + *h3;
    }
  } else if (size_t i = host.rfind(':'); i != std::string_view::npos) {
    std::string_view colonPort = host.substr(i);
    if (!validOptionalPort(colonPort)) return fail(errorf("invalid port %q after host", colonPort));
  }
  return unescape(host, Mode::kHost);
}

Error parseAuthority(std::string_view authority, URL& u) {
  // The last '@' separates user info from host, so "a@b@host" has the user info "a@b". The host is
  // parsed first, so its error is reported ahead of one in the user info, and u is written only
  // once everything has succeeded.
  size_t at = authority.rfind('@');
  auto host = parseHost(at == std::string_view::npos ? authority : authority.substr(at + 1));
  if (!host) return host.error();
  if (at == std::string_view::npos) {
    u.Host = std::move(*host);
    return {};
  }
  std::string_view userinfo = authority.substr(0, at);
  if (!validUserinfo(userinfo)) return Error("net/url: invalid userinfo");
  Userinfo user;
  // The split happens before decoding, so a "%3A" in the name does not count as the separator.
  // Further colons belong to the password.
  size_t colon = userinfo.find(':');
  if (colon == std::string_view::npos) {
    auto name = unescape(userinfo, Mode::kUserPassword);
    if (!name) return name.error();
    user.username = std::move(*name);
  } else {
    auto name = unescape(userinfo.substr(0, colon), Mode::kUserPassword);
    if (!name) return name.error();
    auto password = unescape(userinfo.substr(colon + 1), Mode::kUserPassword);
    if (!password) return password.error();
    user.username = std::move(*name);
    user.password = std::move(*password);
    // Recorded separately from the text so that "user:" with an empty password keeps its colon
    // when written back.
    user.passwordSet = true;
  }
  u.Host = std::move(*host);
  u.User = std::move(user);
  return {};
}

Error setPath(URL& u, std::string_view p) {
  auto path = unescape(p, Mode::kPath);
  if (!path) return path.error();
  u.Path = std::move(*path);
  // "/a%20b" is what escape produces for its decoded path, so RawPath stays empty. "/a%2Fb"
  // decodes to "/a/b", which escapes to "/a/b", so the original is stored to preserve the encoded
  // slash.
  u.RawPath = escape(u.Path, Mode::kPath) == p ? std::string() : std::string(p);
  return {};
}

Error setFragment(URL& u, std::string_view f) {
  auto frag = unescape(f, Mode::kFragment);
  if (!frag) return frag.error();
  u.Fragment = std::move(*frag);
  u.RawFragment = escape(u.Fragment, Mode::kFragment) == f ? std::string() : std::string(f);
  return {};
}

// Takes the URL without its fragment, which Parse has already removed.
Result<URL> parse(std::string_view raw) {
  if (containsCTLByte(raw)) return fail(Error("net/url: invalid control character in URL"));
  URL u;
  // Handled apart because setPath would store a RawPath here: escape turns '*' into "%2A".
  if (raw == "*") {
    u.Path = "*";
    return u;
  }
  auto split = getScheme(raw);
  if (!split) return fail(split.error());
  u.Scheme = str::asciiLower(split->scheme);
  std::string_view rest = split->rest;

  size_t q = rest.find('?');
  if (q != std::string_view::npos && q == rest.size() - 1) {
    u.ForceQuery = true;
    rest = rest.substr(0, q);
  } else if (q != std::string_view::npos) {
    u.RawQuery = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }

  if (rest.empty() || rest[0] != '/') {
    if (!u.Scheme.empty()) {
      // Rootless paths are opaque.
      u.Opaque = std::string(rest);
      return u;
    }
    // A relative reference's first segment must not look like a scheme.
    std::string_view segment = rest.substr(0, rest.find('/'));
    if (segment.find(':') != std::string_view::npos) {
      return fail(Error("first path segment in URL cannot contain colon"));
    }
  }

  bool hasAuthority = rest.starts_with("//") && (!u.Scheme.empty() || !rest.starts_with("///"));
  if (hasAuthority) {
    std::string_view authority = rest.substr(2);
    // Cleared so that an authority with no slash after it leaves an empty path.
    rest = {};
    if (size_t slash = authority.find('/'); slash != std::string_view::npos) {
      rest = authority.substr(slash);
      authority = authority.substr(0, slash);
    }
    if (Error e = parseAuthority(authority, u)) return fail(e);
  } else if (!u.Scheme.empty() && rest.starts_with("/")) {
    u.OmitHost = true;
  }
  if (Error e = setPath(u, rest)) return fail(e);
  return u;
}

Error wrapParseError(std::string_view raw, const Error& cause) {
  return Error::withPayload(ParseError{"parse", std::string(raw)},
                            "parse " + str::quote(raw) + ": " + cause.message(), cause);
}

// Cuts at the last colon only if digits or nothing follow it. "[::1]:80" gives "::1" and "80"; in
// "[::1]" the last colon is followed by "1]", so nothing is cut and only the brackets go. The port
// is empty both when absent and after a bare colon. The outputs are views into hostPort.
void splitHostPort(std::string_view hostPort, std::string_view& host, std::string_view& port) {
  host = hostPort;
  port = {};
  size_t colon = host.rfind(':');
  if (colon != std::string_view::npos && validOptionalPort(host.substr(colon))) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
  }
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
}

}  // namespace

std::string Userinfo::String() const {
  std::string s = escape(username, Mode::kUserPassword);
  if (passwordSet) s += ":" + escape(password, Mode::kUserPassword);
  return s;
}

std::string URL::Hostname() const {
  std::string_view host;
  std::string_view port;
  splitHostPort(Host, host, port);
  return std::string(host);
}

std::string URL::Port() const {
  std::string_view host;
  std::string_view port;
  splitHostPort(Host, host, port);
  return std::string(port);
}

std::string URL::EscapedPath() const {
  // The fields are public and Path may have been changed since parsing, so RawPath is used only
  // while it still decodes to Path; otherwise Path is encoded afresh.
  if (!RawPath.empty() && validEncoded(RawPath, Mode::kPath)) {
    auto p = unescape(RawPath, Mode::kPath);
    if (p && *p == Path) return RawPath;
  }
  if (Path == "*") return "*";
  return escape(Path, Mode::kPath);
}

std::string URL::EscapedFragment() const {
  // Same agreement test as in EscapedPath: a stale RawFragment is ignored in favour of Fragment.
  if (!RawFragment.empty() && validEncoded(RawFragment, Mode::kFragment)) {
    auto f = unescape(RawFragment, Mode::kFragment);
    if (f && *f == Fragment) return RawFragment;
  }
  return escape(Fragment, Mode::kFragment);
}

std::string URL::String() const {
  std::string buf;
  if (!Scheme.empty()) {
    buf += Scheme;
    buf.push_back(':');
  }
  // An opaque part replaces user info, host and path entirely.
  if (!Opaque.empty()) {
    buf += Opaque;
  } else {
    if (!Scheme.empty() || !Host.empty() || User) {
      if (!(OmitHost && Host.empty() && !User)) {
        if (!Host.empty() || !Path.empty() || User) buf += "//";
        if (User) {
          buf += User->String();
          buf.push_back('@');
        }
        if (!Host.empty()) buf += escape(Host, Mode::kHost);
      }
    }
    std::string path = EscapedPath();
    // Without this slash a path set to "a" would run into the host name.
    if (!path.empty() && path[0] != '/' && !Host.empty()) buf.push_back('/');
    if (buf.empty()) {
      // A first segment with a colon would read as a scheme.
      std::string_view segment = std::string_view(path).substr(0, path.find('/'));
      if (segment.find(':') != std::string_view::npos) buf += "./";
    }
    buf += path;
  }
  if (ForceQuery || !RawQuery.empty()) {
    buf.push_back('?');
    buf += RawQuery;
  }
  if (!Fragment.empty()) {
    buf.push_back('#');
    buf += EscapedFragment();
  }
  return buf;
}

Result<URL> Parse(std::string_view rawURL) {
  size_t hash = rawURL.find('#');
  std::string_view u = rawURL.substr(0, hash);
  auto parsed = parse(u);
  // An error here quotes the URL without its fragment, while a fragment error below quotes the
  // whole input.
  if (!parsed) return fail(wrapParseError(u, parsed.error()));
  if (hash == std::string_view::npos) return parsed;
  std::string_view frag = rawURL.substr(hash + 1);
  if (frag.empty()) return parsed;
  if (Error e = setFragment(*parsed, frag)) return fail(wrapParseError(rawURL, e));
  return parsed;
}

QueryResult ParseQuery(std::string_view query) {
  QueryResult r;
  while (!query.empty()) {
    std::string_view key;
    size_t amp = query.find('&');
    if (amp == std::string_view::npos) {
      key = query;
      query = {};
    } else {
      key = query.substr(0, amp);
      query = query.substr(amp + 1);
    }
    if (key.find(';') != std::string_view::npos) {
      // Replaces an earlier error, whereas the escape errors below are stored only if none is set.
      // The loop goes on either way, so "a=1&b;c&d=2" still yields a and d.
      r.err = Error("invalid semicolon separator in query");
      continue;
    }
    if (key.empty()) continue;
    std::string_view value;
    // Splits at the first '=', so "a=b=c" has the value "b=c"; a key with no '=' gets an empty
    // value. The value must be taken before key is shortened.
    if (size_t eq = key.find('='); eq != std::string_view::npos) {
      value = key.substr(eq + 1);
      key = key.substr(0, eq);
    }
    auto k = QueryUnescape(key);
    if (!k) {
      if (!r.err) r.err = k.error();
      continue;
    }
    auto v = QueryUnescape(value);
    if (!v) {
      if (!r.err) r.err = v.error();
      continue;
    }
    r.values[*k].push_back(std::move(*v));
  }
  return r;
}

std::string EncodeValues(const Values& values) {
  std::string buf;
  for (const auto& [k, vs] : values) {
    std::string key = QueryEscape(k);
    for (const std::string& v : vs) {
      // Even an empty key and value write "=", so a non-empty buffer means a pair came before. A
      // key with no values writes nothing.
      if (!buf.empty()) buf.push_back('&');
      buf += key;
      buf.push_back('=');
      buf += QueryEscape(v);
    }
  }
  return buf;
}

// The query pair and the path pair differ on spaces and plus signs: "a b" becomes "a+b" here but
// "a%20b" from PathEscape, and PathUnescape leaves '+' alone. Each result should be decoded by its
// own counterpart.
std::string QueryEscape(std::string_view s) { return escape(s, Mode::kQueryComponent); }
Result<std::string> QueryUnescape(std::string_view s) { return unescape(s, Mode::kQueryComponent); }
std::string PathEscape(std::string_view s) { return escape(s, Mode::kPathSegment); }
Result<std::string> PathUnescape(std::string_view s) { return unescape(s, Mode::kPathSegment); }

}  // namespace pivrawf::url
