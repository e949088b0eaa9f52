#pragma once
// Staff ("Area de Personal"): the vendors of the points of sale, at most nine
// (one per vendor button). Staff have no account and no surcharge flag.
#include "masterdata/PartyWindow.h"

namespace dunvar {

class FrmPersonal : public PartyWindow {
    Q_OBJECT
public:
    FrmPersonal();
    static constexpr int kMaxStaff = 9;

protected:
    void doNew() override;
};

}  // namespace dunvar
