// Message tree and message list of processes: nodes with a kind (0 error, 1 note,
// 2 warning, 4 information, 5 success/company node, 6 other, 77 company image), text and
// parent; the host message service with keyed nodes; text rendering for the CLI.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Message kinds by number.
enum TnTipoMensagem : int {
    ntmErro = 0, ntmObservacao = 1, ntmAviso = 2, ntmInformacao = 4, ntmSucesso = 5, ntmOutro = 6,
    ntmEmpresa = 77
};
// Tag of a kind in text renderings ("ERRO", "AVISO", ...).
QString TextoTipoMensagem(int tipo);

using TnNoMensagem = int;           // node id; -1 = the root
constexpr TnNoMensagem nmRaiz = -1;

class ITreeMessager
{
public:
    virtual ~ITreeMessager() = default;
    // Adds a node under `pai` and answers it.
    virtual TnNoMensagem MsgTree(int tipo, const QString& texto, TnNoMensagem pai = nmRaiz) = 0;
    // Marks a node finished (after commit or rollback), optionally changing its kind.
    virtual void FinalizarNo(TnNoMensagem no, int tipo = -1) = 0;
    virtual void SetarIconErro(TnNoMensagem no) = 0;
    virtual void SetarIconAviso(TnNoMensagem no) = 0;
    virtual void Limpar() = 0;
    virtual int Count() const = 0;
};

class TnTreeMessager : public ITreeMessager
{
public:
    struct No
    {
        TnNoMensagem id;
        TnNoMensagem pai;
        int tipo;
        QString texto;
        bool finalizado = false;
    };

    TnNoMensagem MsgTree(int tipo, const QString& texto, TnNoMensagem pai = nmRaiz) override;
    void FinalizarNo(TnNoMensagem no, int tipo = -1) override;
    void SetarIconErro(TnNoMensagem no) override { SetTipo(no, ntmErro); }
    void SetarIconAviso(TnNoMensagem no) override { SetTipo(no, ntmAviso); }
    void Limpar() override;
    int Count() const override { return int(m_nos.size()); }

    const std::vector<No>& Nos() const { return m_nos; }
    const No* FindNo(TnNoMensagem id) const;
    std::vector<TnNoMensagem> Filhos(TnNoMensagem pai) const;
    // Whether any node has that kind.
    bool TemTipo(int tipo) const;
    // Indented text: one line per node, "[KIND] text", two spaces per level.
    QString Texto() const;

    using Observador = std::function<void(const TnTreeMessager&, TnNoMensagem)>;
    void SetObservador(Observador fn) { m_observador = std::move(fn); }

private:
    void SetTipo(TnNoMensagem no, int tipo);
    void Notificar(TnNoMensagem no);
    std::vector<No> m_nos;
    Observador m_observador;
};

// Message list ("Local", "Mensagem", "Linha").
class TnFraListaMensagem
{
public:
    struct Item
    {
        int tipo;
        QString local;
        QString mensagem;
        int linha = 0;
    };
    void Msg(int tipo, const QString& mensagem, const QString& local = QString(), int linha = 0);
    void Limpar() { m_itens.clear(); }
    const std::vector<Item>& Itens() const { return m_itens; }
    int Count() const { return int(m_itens.size()); }
    bool TemTipo(int tipo) const;
    QString Texto() const;

    using Observador = std::function<void(const TnFraListaMensagem&)>;
    void SetObservador(Observador fn) { m_observador = std::move(fn); }

private:
    std::vector<Item> m_itens;
    Observador m_observador;
};

// Host message service: a tree (its own or a process's) with nodes found again by key.
class TnControleMensagem
{
public:
    TnControleMensagem();
    void SetTree(ITreeMessager* tree);   // nullptr = its own tree
    ITreeMessager* Tree() const { return m_tree; }
    // Node of that key, created under `pai` with the text when new.
    TnNoMensagem NoChave(const QString& chave, const QString& texto, int tipo = ntmInformacao,
                         TnNoMensagem pai = nmRaiz);
    TnNoMensagem AddErro(const QString& texto, TnNoMensagem pai = nmRaiz);
    TnNoMensagem AddAviso(const QString& texto, TnNoMensagem pai = nmRaiz);
    TnNoMensagem AddInformacao(const QString& texto, TnNoMensagem pai = nmRaiz);
    void Limpar();

private:
    TnTreeMessager m_proprio;
    ITreeMessager* m_tree;
    std::vector<std::pair<QString, TnNoMensagem>> m_chaves;
};
TnControleMensagem& ControleMensagem();

// Text of a company item for nodes and progress ("0001 - Nome").
QString CriarTextoItemEmpresa(int codigoEmpresa, const QString& nome);
QString CriarTextoItemEstab(int codigoEstab, const QString& nome);
