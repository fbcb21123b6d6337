#pragma once

#include <QLatin1StringView>
#include <QString>

// The frames of a conversation (docs/dde.md): JSON objects over platform/ipc, one endpoint per
// service in the runtime folder.
namespace tallix::dde::wire {

inline constexpr int kVersion = 1;

// Message kinds ("kind").
inline constexpr QLatin1StringView kInitiate{"initiate"};
inline constexpr QLatin1StringView kAdvise{"advise"};
inline constexpr QLatin1StringView kUnadvise{"unadvise"};
inline constexpr QLatin1StringView kRequest{"request"};
inline constexpr QLatin1StringView kExecute{"execute"};
inline constexpr QLatin1StringView kUpdate{"update"};

// Fields.
inline constexpr QLatin1StringView kKind{"kind"};
inline constexpr QLatin1StringView kId{"id"};
inline constexpr QLatin1StringView kRe{"re"};
inline constexpr QLatin1StringView kOk{"ok"};
inline constexpr QLatin1StringView kError{"error"};
inline constexpr QLatin1StringView kTopic{"topic"};
inline constexpr QLatin1StringView kItem{"item"};
inline constexpr QLatin1StringView kText{"text"};
inline constexpr QLatin1StringView kCommand{"command"};
inline constexpr QLatin1StringView kVersionField{"version"};

// Conversations open at once on one server; peers yet to open are held apart (FrameServer).
inline constexpr int kMaxConversations = 128;
// Executes of one conversation waiting for the server's handler; more are refused as queue full.
inline constexpr int kMaxQueuedExecutes = 256;

// The endpoint of a service: "dde-" and the lower-cased name, percent-encoded so that no
// service name can reach outside the runtime folder.
QString endpointName(const QString &service);

}  // namespace tallix::dde::wire
