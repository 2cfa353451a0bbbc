#pragma once
// Where a request stands: made and queued (Pending), sent (InProgress), ended (Success: a reply passed the
// HTTP success test, whatever its envelope said; Failed), or cancelled (Canceled).
namespace ore::net {

enum class RequestStatus { Pending = 0, InProgress = 1, Success = 2, Failed = 3, Canceled = 4 };

const char* RequestStatusName(RequestStatus status);

// The kinds of failure; BusinessError and ParseError are also the codes an ApiError carries for them.
enum class ErrorType { NetworkError = 0, HttpError = 1, BusinessError = 2, ParseError = 3 };

}  // namespace ore::net
