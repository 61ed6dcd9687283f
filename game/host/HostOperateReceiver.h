#pragma once
// HostOperateReceiver: what a scene's operation receiver (JOperateFunction) implements, so the host
// bridge can hand it the operation names the host sends ("Random props", "Lucky bag rain").
//
//   class JOperateFunction : public tw::Component, public tw::HostOperateReceiver {
//       void AcceptOperate(const std::string& name) override;
//   };
#include <string>

namespace tw {

class HostOperateReceiver {
public:
    virtual void AcceptOperate(const std::string& name) = 0;

protected:
    ~HostOperateReceiver() = default;
};

} // namespace tw
