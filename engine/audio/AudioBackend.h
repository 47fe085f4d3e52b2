#pragma once
// Where the mixed sound goes. The mixer and the play log work the same whichever back
// end is active; a back end only decides whether a device pulls the samples.
namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool hasDevice() const = 0;
};

}  // namespace engine
