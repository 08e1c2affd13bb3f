/* Records of the road-surface reader shared by its files: one loaded data set (header values,
 * grid, reference line, options, modifiers) and one contact point; the data-set registry. */
#pragma once

#include <stddef.h>
#include "generic/tnc_printf_format.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Keys of the $ROAD_CRG block that the reader uses (all others are accepted and ignored). */
typedef enum crg_road_key {
    CRG_START_U = 0,
    CRG_END_U,
    CRG_U_INCREMENT,
    CRG_V_RIGHT,
    CRG_V_LEFT,
    CRG_V_INCREMENT,
    CRG_START_X,
    CRG_START_Y,
    CRG_END_X,
    CRG_END_Y,
    CRG_START_PHI,
    CRG_END_PHI,
    CRG_START_Z,
    CRG_END_Z,
    CRG_START_S,
    CRG_END_S,
    CRG_START_B,
    CRG_END_B,
    CRG_ROAD_KEY_COUNT
} crg_road_key;

/* Keys of the $ROAD_CRG_MODS block, in the order they are listed for the file. */
typedef enum crg_mod_key {
    CRG_MOD_SCALE_Z_GRID = 0,
    CRG_MOD_SCALE_SLOPE,
    CRG_MOD_SCALE_BANKING,
    CRG_MOD_SCALE_LENGTH,
    CRG_MOD_SCALE_WIDTH,
    CRG_MOD_SCALE_CURVATURE,
    CRG_MOD_GRID_NAN_MODE,
    CRG_MOD_GRID_NAN_OFFSET,
    CRG_MOD_REFLINE_ROTCENTER_X,
    CRG_MOD_REFLINE_ROTCENTER_Y,
    CRG_MOD_REFLINE_OFFSET_PHI,
    CRG_MOD_REFLINE_OFFSET_X,
    CRG_MOD_REFLINE_OFFSET_Y,
    CRG_MOD_REFLINE_OFFSET_Z,
    CRG_MOD_REFPOINT_U,
    CRG_MOD_REFPOINT_U_FRACTION,
    CRG_MOD_REFPOINT_U_OFFSET,
    CRG_MOD_REFPOINT_V,
    CRG_MOD_REFPOINT_V_FRACTION,
    CRG_MOD_REFPOINT_V_OFFSET,
    CRG_MOD_REFPOINT_X,
    CRG_MOD_REFPOINT_Y,
    CRG_MOD_REFPOINT_Z,
    CRG_MOD_REFPOINT_PHI,
    CRG_MOD_KEY_COUNT
} crg_mod_key;

/* A set of optional values: value[k] counts only while set[k] is non-zero. */
typedef struct crg_road_values {
    double value[CRG_ROAD_KEY_COUNT];
    unsigned char set[CRG_ROAD_KEY_COUNT];
} crg_road_values;

typedef struct crg_modifiers {
    double value[CRG_MOD_KEY_COUNT];
    unsigned char set[CRG_MOD_KEY_COUNT];
} crg_modifiers;

/* Evaluation options, copied into every contact point of the data set. */
typedef struct crg_options {
    int border_mode_u;     /* 0 refuse, 1 offset only, 2 keep last, 3 repeat, 4 mirror */
    int border_mode_v;
    double border_offset_u;
    double border_offset_v;
    double smooth_ubeg;    /* 0: no smoothing at the start */
    double smooth_uend;
    int refline_continuation;
    double refline_search_far;
    double refline_search_close;
    double check_eps;
    double check_inc;
    double check_tol;
} crg_options;

/* Constants of the reference line at node k, kept so that a query along a path only reads them: the
 * chord P_{k+1} - P_{k-1} (the bisector normal at k, clamped at the ends) and, for the segment from
 * node k - 1 to node k (k >= 1), its length and its direction's dot products with the chords at both
 * of its ends. For 1 <= k <= nu - 3 also the turn of the chord to the next node, c_{k+1} - c_k, its
 * length and |c_k| + |c_{k+1}|: the walk's test value (P - P_k).c_k falls from node k to node k + 1
 * by chord_out of node k + 1 minus (P - P_k).turn, which tells where the bisectors of the line
 * cross (0 elsewhere). */
typedef struct crg_line_node {
    double chord_x;
    double chord_y;
    double length;
    double chord_in;
    double chord_out;
    double turn_x;
    double turn_y;
    double turn_length;
    double chord_sum;
} crg_line_node;

/* One loaded road surface. The grid holds nu cross-sections of nv values each, row-major, its
 * columns sorted by v; the channels hold nu values or are NULL. */
typedef struct crg_data_set {
    int id;
    crg_road_values header;
    crg_options options;
    crg_modifiers modifiers;
    int modifiers_applied;

    int nu;
    int nv;
    float *z;
    double *v;
    int v_equidistant;
    double u_first;
    double du;
    double dv;
    double *phi;
    double *slope;
    double *bank;

    /* derived by the reference-line construction */
    double *px;
    double *py;
    double *zref;       /* NULL when the elevation is the constant START_Z */
    crg_line_node *nodes; /* derived from px, py; nu entries */
    double u_last;        /* u of the last node */
    double search_reach;  /* beyond this distance beside the line a search from history starts again */
    /* The nodes sorted into a grid of square cells over their bounding box, for the search of the
     * node nearest to a point: cell c (row-major, grid_nx across) holds
     * grid_nodes[grid_start[c] .. grid_start[c + 1] - 1]. */
    int grid_nx;
    int grid_ny;
    double grid_x0;
    double grid_y0;
    double grid_cell;
    int *grid_start;      /* 2 nu + 1 entries (at most 2 nu cells) */
    int *grid_nodes;      /* nu entries */
    double phi_start;
    double phi_end;
    double cos_start;   /* of phi_start and phi_end, for the straight continuations */
    double sin_start;
    double cos_end;
    double sin_end;
    double line_x_min;  /* bounding box of the nodes */
    double line_y_min;
    double line_x_max;
    double line_y_max;
    unsigned int shape;   /* counts the derivations of the line: search states of an older one are void */
    double z_shift;     /* added by the rigid move */
    int end_xy_valid;   /* scaling invalidates the end point */
    int end_z_valid;
} crg_data_set;

/* One answer a contact point gave: the point asked for and the status and value returned. */
typedef struct crg_answer {
    double x;
    double y;
    double z;
    int status;
} crg_answer;

/* A tyre asks for the same few points more than once per step (for its contact and again for
 * its wheel frame): the last answers are kept and given again. */
#define CRG_KEPT_ANSWERS 4

/* Where the searches of one contact point stand: the last segment found, and a disk around a point
 * asked before. Inside a "single" disk every point lies between the bisectors of one segment only, so
 * a walk along the line ends there from any start (from history as from the nearest node); inside a
 * disk that is not single that cannot be shown, and the nearest node is searched for. */
typedef struct crg_search_state {
    int history;          /* last segment found (1..nu-1), 0 when none */
    unsigned int shape;   /* the data set's shape the disk belongs to; 0: no disk */
    int single;
    double disk_x;
    double disk_y;
    double disk_radius2;  /* squared radius; the disk is open */
} crg_search_state;

/* One evaluation handle: the data set it queries, its options, its search state and its last
 * answers. */
typedef struct crg_contact_point {
    const crg_data_set *data_set; /* NULL marks a free slot */
    crg_options options;
    crg_search_state search;
    crg_answer answers[CRG_KEPT_ANSWERS];
    int answer_count;             /* answers kept (up to CRG_KEPT_ANSWERS) */
    int next_answer;              /* slot the next answer replaces */
} crg_contact_point;

/* => the options a contact point starts from when the file sets none */
crg_options crg_options_defaults(void);
/* => the modifiers of a file without a $ROAD_CRG_MODS block */
crg_modifiers crg_modifiers_defaults(void);

/* data set => its blocks freed and the record itself freed; NULL does nothing */
void crg_data_set_free(crg_data_set *data_set);
/* data set => registered under the largest existing id + 1; that id, or 0 when memory runs out */
int crg_data_set_register(crg_data_set *data_set);
/* id => the registered data set, or NULL */
crg_data_set *crg_data_set_find(int id);

/* data set => px, py, zref, phi_start, phi_end rebuilt in place from the header values and
 * channels (blocks allocated on the first build only); 0, or -1 when memory runs out */
int crg_reference_line_build(crg_data_set *data_set);
/* data set => the line's node constants, last u, search reach, end-heading cosines and sines and
 * bounding box derived again from px, py, phi_start, phi_end, u_first, du and v (after every change
 * of these), and the shape counted on */
void crg_reference_line_derive(crg_data_set *data_set);
/* data set => the node grid sorted again from px, py and their bounding box (its blocks exist) */
void crg_node_grid_build(crg_data_set *data_set);
/* data set, x, y => index of the node nearest to the point, the lowest index among equally near
 * ones */
int crg_node_grid_nearest(const crg_data_set *data_set, double x, double y);
/* data set, u => elevation of the reference line at u (clamped to the ends) */
double crg_reference_line_z(const crg_data_set *data_set, double u);
/* data set, u => banking at u (clamped to the ends) */
double crg_reference_line_bank(const crg_data_set *data_set, double u);

/* data set, search state (in/out; zero-filled for a fresh search), x, y => u, v of the point (section 6
 * of the format) */
void crg_eval_xy2uv(const crg_data_set *data_set, crg_search_state *search, double x, double y, double *u,
                    double *v);
/* data set, u, v => global x, y of the point with these u, v and its segment's heading; the
 * ends continued straight */
void crg_eval_uv2xy(const crg_data_set *data_set, double u, double v, double *x, double *y, double *heading);
/* data set, options, u, v => surface value at (u, v); 1, or 0 (z = 0) outside with border mode 0 */
int crg_eval_uv2z(const crg_data_set *data_set, const crg_options *options, double u, double v, double *z);

/* contact-point id => the live contact point, or NULL */
crg_contact_point *crg_contact_point_find(int id);
/* data set => contact points that query it deleted */
void crg_contact_points_delete_for(const crg_data_set *data_set);
/* data set => the kept answers of the contact points that query it dropped (its shape changed) */
void crg_contact_points_forget_answers(const crg_data_set *data_set);

/* level, printf format, ... => message handed to the installed callback (or stderr) when the
 * level is within the current message level */
void crg_msg(int level, const char *format, ...) TNC_PRINTF_FORMAT(2, 3);

#ifdef __cplusplus
}
#endif
