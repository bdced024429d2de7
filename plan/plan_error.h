// The errors of planning an encode. Each names the input of the plan it
// concerns, so that a front end can say where the user gave it; the message
// says what is wrong in the plan's own terms.
#pragma once

#include <string>
#include <utility>

#include "errors.h"
#include "field_set.h"

namespace quovara::plan {

// The inputs of a plan, and the fields it reads.
enum class Input {
    Target,
    Reserve,
    Files,
    Tracks,
    Encoder,
    Picture,  // width, height and frame rate together
    Container,
    SoundField,
    VideoField,
};

class PlanError : public Exception {
public:
    PlanError(Input input, std::string message) : Exception(std::move(message)), input_(input) {}
    Input input() const { return input_; }

private:
    Input input_;
};

// A value that the plan refuses as it was given: reserves larger than the
// target.
class RefusedValue : public PlanError {
public:
    using PlanError::PlanError;
};

// Arithmetic that fails or leaves nothing: a sum beyond the range, overheads
// and a margin that take all of the target, a file without a frame rate, a
// codec that the container cannot hold.
class ArithmeticFailed : public PlanError {
public:
    using PlanError::PlanError;
};

// A file without a frame rate where the container needs one.
class FrameRateUnknown : public ArithmeticFailed {
public:
    using ArithmeticFailed::ArithmeticFailed;
};

// A field that the plan reads holds no number it can use.
class NotANumber : public PlanError {
public:
    using PlanError::PlanError;
};

// A length field that is no plain decimal where the container counts its
// frames exactly; field() is the one it is.
class LengthNotPlain : public NotANumber {
public:
    LengthNotPlain(Field field, std::string text)
        : NotANumber(Input::Container, "the length " + text + " is not a plain decimal number"),
          field_(field),
          text_(std::move(text)) {}
    Field field() const { return field_; }
    // The field's text, quoted.
    const std::string& quotedText() const { return text_; }

private:
    Field field_;
    std::string text_;
};

// A file whose length cannot be read: no video or audio file.
class NotMedia : public PlanError {
public:
    using PlanError::PlanError;
};

// No lengths can be read at all: the build has no media reader, or it cannot
// be started.
class LengthsUnavailable : public PlanError {
public:
    using PlanError::PlanError;
};

}  // namespace quovara::plan
