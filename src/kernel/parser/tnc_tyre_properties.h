#pragma once
/* The tyre property record: every property of a tyre property file (.tir) or a tyre property
 * array as one double at a fixed place, plus the values derived from them before a simulation
 * starts. Values are in SI units. The owner zero-fills the record before it is read into.
 *
 * The record is made of sub-records; the kernel hands the contact-patch, force-coefficient,
 * vertical and moment sub-records to the contact object and the force model as units, so the
 * order of the fields inside every sub-record is fixed. Fields carry the names of their keys. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Model version of FITTYP, set once by the tyre-data check; read through the version tests. */
typedef struct tnc_fittype_enum {
    int isSet;
    int value;
} tnc_fittype_enum;

/* Car or motorcycle, decided by the tyre-data check from the contour parameters. */
typedef enum tnc_tyre_type {
    TNC_TYRE_TYPE_CAR = 0,
    TNC_TYRE_TYPE_MOTORCYCLE = 1,
    TNC_TYRE_TYPE_UNDETERMINED = 2 /* only after a failed check */
} tnc_tyre_type;

/* Side code of a tyre; the record keeps the file's side as the double TYRESIDE. */
typedef enum tnc_tyre_side {
    TNC_TYRE_SIDE_LEFT = 1,
    TNC_TYRE_SIDE_RIGHT = 2,
    TNC_TYRE_SIDE_SYMMETRIC = 3,
    TNC_TYRE_SIDE_MIRRORED = 4 /* a request only: the side opposite to the file's */
} tnc_tyre_side;

/* 1. Model header: version, side, reference speed, size, pressures and nominal load. */
typedef struct tnc_tyre_properties_model {
    TNC_VALUE FITTYP;
    tnc_fittype_enum fittype_enum;
    TNC_VALUE TYRESIDE;
    TNC_VALUE LONGVL;
    TNC_VALUE UNLOADED_RADIUS;
    TNC_VALUE INFLPRES;
    TNC_VALUE NOMPRES;
    TNC_VALUE FNOMIN;
} tnc_tyre_properties_model;

/* 2. Operating ranges: pressure, load, longitudinal slip, slip angle and inclination. */
typedef struct tnc_tyre_properties_operating_ranges {
    TNC_VALUE PRESMIN;
    TNC_VALUE PRESMAX;
    TNC_VALUE FZMIN;
    TNC_VALUE FZMAX;
    TNC_VALUE KPUMIN;
    TNC_VALUE KPUMAX;
    TNC_VALUE ALPMIN;
    TNC_VALUE ALPMAX;
    TNC_VALUE CAMMIN;
    TNC_VALUE CAMMAX;
} tnc_tyre_properties_operating_ranges;

/* 3. Nominal-load scaling, turn-slip camber reduction and tyre width. */
typedef struct tnc_tyre_properties_general {
    TNC_VALUE LFZO;
    TNC_VALUE PECP1;
    TNC_VALUE PECP2;
    TNC_VALUE WIDTH;
} tnc_tyre_properties_general;

/* 4. In-plane structure: longitudinal and windup stiffness, frequencies and damping, with the
 * belt-to-rim, static carcass and residual values derived from them. */
typedef struct tnc_tyre_properties_longitudinal_structure {
    TNC_VALUE LONGITUDINAL_STIFFNESS;
    TNC_VALUE PCFX1;
    TNC_VALUE PCFX2;
    TNC_VALUE PCFX3;
    TNC_VALUE FREQ_LONG;
    TNC_VALUE FREQ_WINDUP;
    TNC_VALUE DAMP_LONG;
    TNC_VALUE DAMP_WINDUP;
    TNC_VALUE belt_rim_stiffness_x;
    TNC_VALUE belt_rim_stiffness_windup;
    TNC_VALUE belt_rim_damping_x;
    TNC_VALUE belt_rim_damping_windup;
    TNC_VALUE static_carcass_stiffness_x;
    TNC_VALUE static_residual_stiffness_x;
} tnc_tyre_properties_longitudinal_structure;

/* 5. Out-of-plane structure: lateral and yaw frequencies and damping, with the derived
 * belt-to-rim, static carcass and residual lateral values. */
typedef struct tnc_tyre_properties_lateral_structure {
    TNC_VALUE LATERAL_STIFFNESS;
    TNC_VALUE PCFY1;
    TNC_VALUE PCFY2;
    TNC_VALUE PCFY3;
    TNC_VALUE FREQ_LAT;
    TNC_VALUE FREQ_YAW;
    TNC_VALUE DAMP_LAT;
    TNC_VALUE DAMP_YAW;
    TNC_VALUE belt_rim_stiffness_y;
    TNC_VALUE belt_rim_stiffness_yaw;
    TNC_VALUE belt_rim_damping_y;
    TNC_VALUE belt_rim_damping_yaw;
    TNC_VALUE static_carcass_stiffness_y;
    TNC_VALUE static_residual_stiffness_y;
} tnc_tyre_properties_lateral_structure;

/* 6. Yaw structure with the derived static carcass and residual yaw stiffnesses. */
typedef struct tnc_tyre_properties_yaw_structure {
    TNC_VALUE YAW_STIFFNESS;
    TNC_VALUE PCMZ1;
    TNC_VALUE static_carcass_stiffness_yaw;
    TNC_VALUE static_residual_stiffness_yaw;
} tnc_tyre_properties_yaw_structure;

/* 7. Speed-dependent belt stiffening and the residual and low-speed damping. */
typedef struct tnc_tyre_properties_structural_damping {
    TNC_VALUE Q_BVX;
    TNC_VALUE Q_BVT;
    TNC_VALUE DAMP_RESIDUAL;
    TNC_VALUE DAMP_VLOW;
} tnc_tyre_properties_structural_damping;

/* 8. Contact-patch shape and enveloping parameters; the contact object keeps a pointer to this
 * sub-record as its contact parameters. */
typedef struct tnc_tyre_properties_contact {
    TNC_VALUE Q_RA1;
    TNC_VALUE Q_RA2;
    TNC_VALUE Q_RB1;
    TNC_VALUE Q_RB2;
    TNC_VALUE Q_A1;
    TNC_VALUE Q_A2;
    TNC_VALUE ELLIPS_SHIFT;
    TNC_VALUE ELLIPS_LENGTH;
    TNC_VALUE ELLIPS_HEIGHT;
    TNC_VALUE ELLIPS_ORDER;
    TNC_VALUE ELLIPS_NWIDTH;
    TNC_VALUE ELLIPS_NLENGTH;
    TNC_VALUE ENV_C1;
    TNC_VALUE ENV_C2;
    TNC_VALUE ELLIPS_MAX_STEP;
    TNC_VALUE ROAD_INCREMENT;
} tnc_tyre_properties_contact;

/* 9. Masses and inertias of the tyre and of its belt, and gravity. */
typedef struct tnc_tyre_properties_inertia {
    TNC_VALUE MASS;
    TNC_VALUE IXX;
    TNC_VALUE IYY;
    TNC_VALUE GRAVITY;
    TNC_VALUE BELT_MASS;
    TNC_VALUE BELT_IXX;
    TNC_VALUE BELT_IYY;
} tnc_tyre_properties_inertia;

/* 10. Rim dimensions and aspect ratio. */
typedef struct tnc_tyre_properties_dimension {
    TNC_VALUE RIM_RADIUS;
    TNC_VALUE RIM_WIDTH;
    TNC_VALUE ASPECT_RATIO;
} tnc_tyre_properties_dimension;

/* 11. Low-speed threshold and the use mode stored in the file. */
typedef struct tnc_tyre_properties_model_settings {
    TNC_VALUE VXLOW;
    TNC_VALUE USE_MODE;
} tnc_tyre_properties_model_settings;

/* 12. Values derived before the simulation starts: pressure increment dpi, the belt's weight in
 * the global frame (rigid ring) and the tyre type. */
typedef struct tnc_tyre_properties_derived {
    TNC_VALUE pressure_increment;
    TNC_VECTOR gravitational_belt_force;
    tnc_tyre_type tyre_type;
} tnc_tyre_properties_derived;

/* 13. Longitudinal force: scaling factors, pure and combined slip, pressure and turn-slip
 * coefficients. */
typedef struct tnc_tyre_properties_longitudinal {
    TNC_VALUE LCX;
    TNC_VALUE LMUX;
    TNC_VALUE LEX;
    TNC_VALUE LKX;
    TNC_VALUE LHX;
    TNC_VALUE LVX;
    TNC_VALUE LXAL;
    TNC_VALUE PCX1;
    TNC_VALUE PDX1;
    TNC_VALUE PDX2;
    TNC_VALUE PDX3;
    TNC_VALUE PEX1;
    TNC_VALUE PEX2;
    TNC_VALUE PEX3;
    TNC_VALUE PEX4;
    TNC_VALUE PKX1;
    TNC_VALUE PKX2;
    TNC_VALUE PKX3;
    TNC_VALUE PHX1;
    TNC_VALUE PHX2;
    TNC_VALUE PVX1;
    TNC_VALUE PVX2;
    TNC_VALUE RBX1;
    TNC_VALUE RBX2;
    TNC_VALUE RBX3;
    TNC_VALUE RCX1;
    TNC_VALUE REX1;
    TNC_VALUE REX2;
    TNC_VALUE RHX1;
    TNC_VALUE PPX1;
    TNC_VALUE PPX2;
    TNC_VALUE PPX3;
    TNC_VALUE PPX4;
    TNC_VALUE PDXP1;
    TNC_VALUE PDXP2;
    TNC_VALUE PDXP3;
    TNC_VALUE LSGKP;
    TNC_VALUE PTX1;
    TNC_VALUE PTX2;
    TNC_VALUE PTX3;
} tnc_tyre_properties_longitudinal;

/* 14. Lateral force: scaling factors, pure and combined slip, pressure and turn-slip
 * coefficients. */
typedef struct tnc_tyre_properties_lateral {
    TNC_VALUE LCY;
    TNC_VALUE LMUY;
    TNC_VALUE LEY;
    TNC_VALUE LKY;
    TNC_VALUE LKYC;
    TNC_VALUE LHY;
    TNC_VALUE LVY;
    TNC_VALUE LYKA;
    TNC_VALUE LVYKA;
    TNC_VALUE PCY1;
    TNC_VALUE PCY2;
    TNC_VALUE PDY1;
    TNC_VALUE PDY2;
    TNC_VALUE PDY3;
    TNC_VALUE PEY1;
    TNC_VALUE PEY2;
    TNC_VALUE PEY3;
    TNC_VALUE PEY4;
    TNC_VALUE PEY5;
    TNC_VALUE PKY1;
    TNC_VALUE PKY2;
    TNC_VALUE PKY3;
    TNC_VALUE PKY4;
    TNC_VALUE PKY5;
    TNC_VALUE PKY6;
    TNC_VALUE PKY7;
    TNC_VALUE PHY1;
    TNC_VALUE PHY2;
    TNC_VALUE PHY3;
    TNC_VALUE PVY1;
    TNC_VALUE PVY2;
    TNC_VALUE PVY3;
    TNC_VALUE PVY4;
    TNC_VALUE RBY1;
    TNC_VALUE RBY2;
    TNC_VALUE RBY3;
    TNC_VALUE RBY4;
    TNC_VALUE RCY1;
    TNC_VALUE REY1;
    TNC_VALUE REY2;
    TNC_VALUE RHY1;
    TNC_VALUE RHY2;
    TNC_VALUE RVY1;
    TNC_VALUE RVY2;
    TNC_VALUE RVY3;
    TNC_VALUE RVY4;
    TNC_VALUE RVY5;
    TNC_VALUE RVY6;
    TNC_VALUE PPY1;
    TNC_VALUE PPY2;
    TNC_VALUE PPY3;
    TNC_VALUE PPY4;
    TNC_VALUE PPY5;
    TNC_VALUE PKYP1;
    TNC_VALUE PDYP1;
    TNC_VALUE PDYP2;
    TNC_VALUE PDYP3;
    TNC_VALUE PDYP4;
    TNC_VALUE PHYP1;
    TNC_VALUE PHYP2;
    TNC_VALUE PHYP3;
    TNC_VALUE PHYP4;
    TNC_VALUE LSGAL;
    TNC_VALUE PTY1;
    TNC_VALUE PTY2;
    TNC_VALUE PTY3;
} tnc_tyre_properties_lateral;

/* 15. Vertical: stiffness, load-deflection law (Q_FZ1 is derived at initialisation),
 * corrections, bottoming, effective rolling radius, motorcycle contour and damping. */
typedef struct tnc_tyre_properties_vertical {
    TNC_VALUE VERTICAL_STIFFNESS;
    TNC_VALUE Q_RE0;
    TNC_VALUE Q_V1;
    TNC_VALUE Q_V2;
    TNC_VALUE Q_FZ2;
    TNC_VALUE Q_FZ1;
    TNC_VALUE Q_FCX;
    TNC_VALUE Q_FCY;
    TNC_VALUE Q_FCY2;
    TNC_VALUE Q_CAM1;
    TNC_VALUE Q_CAM2;
    TNC_VALUE Q_CAM3;
    TNC_VALUE Q_FYS1;
    TNC_VALUE Q_FYS2;
    TNC_VALUE Q_FYS3;
    TNC_VALUE PFZ1;
    TNC_VALUE BOTTOM_OFFST;
    TNC_VALUE BOTTOM_STIFF;
    TNC_VALUE BREFF;
    TNC_VALUE DREFF;
    TNC_VALUE FREFF;
    TNC_VALUE MC_CONTOUR_A;
    TNC_VALUE MC_CONTOUR_B;
    TNC_VALUE Q_CAM;
    TNC_VALUE VERTICAL_DAMPING;
} tnc_tyre_properties_vertical;

/* 16. Overturning moment; overturning_alternative_equation is 1 when QSX12 to QSX14 are used
 * in place of QSX1 to QSX11. */
typedef struct tnc_tyre_properties_overturning {
    TNC_VALUE LMX;
    TNC_VALUE LVMX;
    TNC_VALUE QSX1;
    TNC_VALUE QSX2;
    TNC_VALUE QSX3;
    TNC_VALUE QSX4;
    TNC_VALUE QSX5;
    TNC_VALUE QSX6;
    TNC_VALUE QSX7;
    TNC_VALUE QSX8;
    TNC_VALUE QSX9;
    TNC_VALUE QSX10;
    TNC_VALUE QSX11;
    TNC_VALUE QSX12;
    TNC_VALUE QSX13;
    TNC_VALUE QSX14;
    TNC_VALUE PPMX1;
    int overturning_alternative_equation;
} tnc_tyre_properties_overturning;

/* 17. Rolling-resistance moment. */
typedef struct tnc_tyre_properties_rolling {
    TNC_VALUE LMY;
    TNC_VALUE QSY1;
    TNC_VALUE QSY2;
    TNC_VALUE QSY3;
    TNC_VALUE QSY4;
    TNC_VALUE QSY5;
    TNC_VALUE QSY6;
    TNC_VALUE QSY7;
    TNC_VALUE QSY8;
} tnc_tyre_properties_rolling;

/* 18. Aligning moment: scaling factors, trail and residual moment, pressure and turn-slip
 * coefficients. */
typedef struct tnc_tyre_properties_aligning {
    TNC_VALUE LTR;
    TNC_VALUE LRES;
    TNC_VALUE LS;
    TNC_VALUE LMP;
    TNC_VALUE LKZC;
    TNC_VALUE QBZ1;
    TNC_VALUE QBZ2;
    TNC_VALUE QBZ3;
    TNC_VALUE QBZ4;
    TNC_VALUE QBZ5;
    TNC_VALUE QBZ9;
    TNC_VALUE QBZ10;
    TNC_VALUE QCZ1;
    TNC_VALUE QDZ1;
    TNC_VALUE QDZ2;
    TNC_VALUE QDZ3;
    TNC_VALUE QDZ4;
    TNC_VALUE QDZ6;
    TNC_VALUE QDZ7;
    TNC_VALUE QDZ8;
    TNC_VALUE QDZ9;
    TNC_VALUE QDZ10;
    TNC_VALUE QDZ11;
    TNC_VALUE QEZ1;
    TNC_VALUE QEZ2;
    TNC_VALUE QEZ3;
    TNC_VALUE QEZ4;
    TNC_VALUE QEZ5;
    TNC_VALUE QHZ1;
    TNC_VALUE QHZ2;
    TNC_VALUE QHZ3;
    TNC_VALUE QHZ4;
    TNC_VALUE SSZ1;
    TNC_VALUE SSZ2;
    TNC_VALUE SSZ3;
    TNC_VALUE SSZ4;
    TNC_VALUE PPZ1;
    TNC_VALUE PPZ2;
    TNC_VALUE QDTP1;
    TNC_VALUE QCRP1;
    TNC_VALUE QCRP2;
    TNC_VALUE QBRP1;
    TNC_VALUE QDRP1;
    TNC_VALUE LGYR;
    TNC_VALUE QTZ1;
} tnc_tyre_properties_aligning;

/* 19. Initial temperatures of tread, inner liner and inflation gas (K). */
typedef struct tnc_tyre_properties_initial_temperatures {
    double INITTREAD;
    double INITLINER;
    double INITCOREAIR;
} tnc_tyre_properties_initial_temperatures;

/* 20. Temperature and velocity coefficients of the thermal model, in table order. */
typedef struct tnc_tyre_properties_tvx {
    double PPT1;
    double PKXT1;
    double PKXT2;
    double PKXT3;
    double PKXT4;
    double PKXT5;
    double PKXT6;
    double PKXV1;
    double PKXV2;
    double PKXV3;
    double PKYT1;
    double PKYT2;
    double PKYT3;
    double PKYT4;
    double PKYT5;
    double PKYT6;
    double PKYV1;
    double PKYV2;
    double PKYV3;
    double PDXT1;
    double PDXT2;
    double PDXT3;
    double PDXT4;
    double PDXT5;
    double PDXV1;
    double PDYT1;
    double PDYT2;
    double PDYT3;
    double PDYT4;
    double PDYT5;
    double PDYV1;
    double PEXT1;
    double PEXT2;
    double PEXT3;
    double PEXT4;
    double PEXV1;
    double PEYT1;
    double PEYT2;
    double PEYT3;
    double PEYT4;
    double PEYV1;
    double QRR_EM;
    double QRR_EL;
    double QRR_VX;
    double CPRHO;
    double LAMBDA_TR;
    double LAMBDA_BL;
    double HCV_IA;
    double HCV_RM;
    double HCV_AA_NOM;
    double HCV_AA_VX;
    double HCV_TR;
    double ETATR1;
    double ETATR2;
    double ETATR3;
    double HCV_TR_VX;
    double ALSL;
} tnc_tyre_properties_tvx;

/* 21. Road and ambient temperature (K) and the temperature and velocity mode of the file. */
typedef struct tnc_tyre_properties_thermal_conditions {
    double TROAD;
    double TAMB;
    double TV_MODEL;
} tnc_tyre_properties_thermal_conditions;

/* 22. Unit declarations: the factor to SI of each declared unit (1 in every accepted file). */
typedef struct tnc_tyre_properties_units {
    TNC_VALUE LENGTH;
    TNC_VALUE FORCE;
    TNC_VALUE ANGLE;
    TNC_VALUE MASS;
    TNC_VALUE TIME;
    TNC_VALUE TEMPERATURE;
} tnc_tyre_properties_units;

/* The whole record, sub-records in fixed order. */
typedef struct tnc_tyre_properties {
    tnc_tyre_properties_model model;
    tnc_tyre_properties_operating_ranges operating_ranges;
    tnc_tyre_properties_general general;
    tnc_tyre_properties_longitudinal_structure longitudinal_structure;
    tnc_tyre_properties_lateral_structure lateral_structure;
    tnc_tyre_properties_yaw_structure yaw_structure;
    tnc_tyre_properties_structural_damping structural_damping;
    tnc_tyre_properties_contact contact;
    tnc_tyre_properties_inertia inertia;
    tnc_tyre_properties_dimension dimension;
    tnc_tyre_properties_model_settings model_settings;
    tnc_tyre_properties_derived derived;
    tnc_tyre_properties_longitudinal longitudinal;
    tnc_tyre_properties_lateral lateral;
    tnc_tyre_properties_vertical vertical;
    tnc_tyre_properties_overturning overturning;
    tnc_tyre_properties_rolling rolling;
    tnc_tyre_properties_aligning aligning;
    tnc_tyre_properties_initial_temperatures initial_temperatures;
    tnc_tyre_properties_tvx tvx;
    tnc_tyre_properties_thermal_conditions thermal_conditions;
    tnc_tyre_properties_units units;
} tnc_tyre_properties;

#ifdef __cplusplus
}
#endif
